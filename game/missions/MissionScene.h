#pragma once
#include "engine/core/GameObject.h"

namespace game {

// What the mission scripts take from the scene's holders and switch on and off, each step
// skipping what the scene does not have.
class MissionScene {
public:
    static engine::Ref<engine::GameObject> playerBike();
    static engine::Ref<engine::GameObject> bikeCamera();
    // UIManager.BikeControllerPanel, the riding controls.
    static engine::Ref<engine::GameObject> bikeControlCanvas();
    static void setActive(const engine::Ref<engine::GameObject>& object, bool active);
    static void hideWrongDirectionPanel();
    static void setGoalComplete();
    // The object's world pose becomes the marker's.
    static void placeAt(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::Transform>& marker);
};

}  // namespace game
