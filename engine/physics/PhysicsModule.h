#pragma once
#include "engine/core/EngineModule.h"

#include <memory>

namespace engine {

class PhysicsWorld;

// The engine's physics: one Bullet world for the loaded scene and the surviving objects, stepped
// once per engine physics step with gravity (0, −9.81, 0) and no sub-steps, so a run repeats to the
// bit for the same inputs.
//
// Scene settings, key "physics":
//   "ignoreLayerCollisions": [[a, b], ...]  layer pairs (0–31) that neither collide nor report
//   "queriesHitTriggers": false             whether queries see triggers unless told otherwise
// Every scene load starts from a matrix where all layers collide.
class PhysicsModule : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    void onSceneLoaded(const nlohmann::json& settings) override;
    void physicsStep(float dt) override;

    PhysicsWorld& world() { return *world_; }
    // The current engine's world; null, with one logged error per run, when the module is missing.
    static PhysicsWorld* currentWorld();

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
