#pragma once
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider.h"

#include <boost/describe/class.hpp>

namespace game {

// Arms another collider of the content whenever anything enters this trigger; it never disarms it.
class EdgeClimbTriggerActivate : public engine::Behaviour {
public:
    engine::Ref<engine::BoxCollider> triggerToActivate;

    void onTriggerEnter(engine::Collider& other) override;

    BOOST_DESCRIBE_CLASS(EdgeClimbTriggerActivate, (engine::Behaviour), (triggerToActivate), (), ())
};

}  // namespace game
