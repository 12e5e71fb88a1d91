#pragma once
#include "engine/core/Component.h"
#include "kits/fps/FpsController.h"

#include <boost/describe/class.hpp>

namespace game {

// A hand-held model under ReferenceManager.PickUpObjects: shown while its kind is carried, it
// keeps the carried amount, and dropping throws a fresh world object of its kind ahead of the
// player.
class PickupObjectBehaviour : public engine::Behaviour {
public:
    // The world object a drop spawns; it carries Pickable and a rigid body.
    engine::Ref<engine::GameObject> dropableObj;
    float quantity = 100.0f;
    engine::Ref<engine::GameObject> playerObj;

    void start() override;
    void onEnable() override;

    void DropPickedObject();

private:
    void takeReferences();
    void spawnDropped(float strength);
    static void spin(engine::GameObject& dropped, glm::vec3 axis);
    void listDropped(const engine::Ref<engine::GameObject>& dropped);

    engine::Ref<engine::Transform> myTransform;
    engine::Ref<kits::fps::FpsController> FPSWalkerComponent;

public:
    BOOST_DESCRIBE_CLASS(PickupObjectBehaviour, (engine::Behaviour), (dropableObj, quantity, playerObj, DropPickedObject),
                         (), ())
};

}  // namespace game
