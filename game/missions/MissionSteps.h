#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>
#include <string_view>

namespace game {

// The steps the goal and the mission scripts share when they take the bike from the player or hand
// it back. Each step skips what the scene does not have and logs it.
class MissionSteps {
public:
    // An automatically ridden bike with its engine running has the engine switched off, and the HUD
    // offers the start button again.
    static void automaticEngineStop();
    // Both pedals released through the bike camera's control entry points.
    static void bikeHalt(const engine::Ref<engine::GameObject>& bikeCamera);
    // The bike put on the marker's pose and the camera, when given, turned as the marker.
    static void bikePlacement(const engine::Ref<engine::GameObject>& playerBike,
                              const engine::Ref<engine::GameObject>& bikeCamera,
                              const engine::Ref<engine::Transform>& marker);
    // The mission starts on the bike: no first-person character, camera, weapons or cross-hair.
    static void onFootReset();

    // The mission's fuel and oil go into the bike's tank and into the store, so the bike reads the
    // same levels whether it starts before or after the mission script.
    static void setFuel(const engine::Ref<engine::GameObject>& playerBike, float fuel);
    static void setEngineOil(const engine::Ref<engine::GameObject>& playerBike, float oil);

    // The instruction panel, skipped with a logged error when the scene has no instruction manager.
    static void showInstruction(int index);
    static void showSimpleInstruction(int index);
    static void hideInstruction();

    // One object shown or hidden; a missing one is skipped.
    static void setActive(const engine::Ref<engine::GameObject>& object, bool active);
    // `object` put on the pose of `pose`; `what` names it in the error logged when either is missing.
    static void placeAt(const engine::Ref<engine::GameObject>& object, const engine::Transform* pose, std::string_view what);

    // The name of the mission content `node` belongs to: the ancestor the level loader created, or
    // the top of its hierarchy.
    static std::string contentName(const engine::Transform& node);
    // Logs, naming the content and the script, that a reference the mission needs is not set.
    static void reportMissing(const engine::Component& script, std::string_view scriptClass, std::string_view field,
                              std::string_view consequence);
};

}  // namespace game
