#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace game {

// A mission's cut-scene that hands the mission on by a signal. One that ends (or has no CutScene
// at all) without having given that signal would leave the player without a bike: the miss is
// logged, naming the content and the operation, and the mission goes on as if it had come.
class MissionCutScene {
public:
    // Waits while the cut-scene plays; then, unless `given()` says the signal came, logs and calls `fallback`.
    static engine::Routine watch(engine::Ref<engine::GameObject> cutScene, std::function<bool()> given, std::string operation,
                                 std::string missionPath, std::function<void()> fallback);
};

}  // namespace game
