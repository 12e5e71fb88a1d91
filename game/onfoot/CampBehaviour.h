#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace game {

// The hand-held camp under ReferenceManager.PickUpObjects: dropping it pitches a fresh camp at the
// camp site, wherever the player stands, and starts it unfolding.
class CampBehaviour : public engine::Behaviour {
public:
    // The world camp a drop spawns; it carries CampPickable.
    engine::Ref<engine::GameObject> dropableObj;
    // The camp site.
    glm::vec3 hitpoint{0.0f};

    void DropPickedObject();

    BOOST_DESCRIBE_CLASS(CampBehaviour, (engine::Behaviour), (dropableObj, hitpoint, DropPickedObject), (), ())
};

}  // namespace game
