#pragma once
#include <nlohmann/json_fwd.hpp>

namespace engine {

class Scene;

// A subsystem the engine steps at fixed points of the frame (physics, animation, audio, drawing).
// Modules are added by the application in the order they should run.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // A scene load takes effect: the old scene's objects are gone, the new scene's are not made yet.
    virtual void onSceneUnloaded() {}
    // A new scene takes effect: its settings (the scene file's "settings" object) apply before its
    // objects wake, so the components find their module ready.
    virtual void onSceneLoaded(const nlohmann::json& /*settings*/) {}
    // One physics step of `dt` seconds, after the fixed updates and the routines waiting for it.
    virtual void physicsStep(float /*dt*/) {}
    // After update and the routines: tweens, animators, particles.
    virtual void animate(float /*dt*/, float /*unscaledDt*/) {}
    // Window mode only.
    virtual void draw() {}
    // After destroyed objects are removed.
    virtual void endOfFrame() {}
};

}  // namespace engine
