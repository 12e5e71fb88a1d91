#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// What the carry state needs to know of a world object the player can pick up: its kind and the
// instruction shown while it is carried. The on-foot Pickable builds on it; the level manager,
// which sits below the on-foot code, reads dropped objects through it.
class PickableItem : public engine::Behaviour {
public:
    // Instruction shown while it is carried.
    int instructionIndex = 0;
    // Its kind: child N of ReferenceManager.PickUpObjects is the hand-held model of index N.
    int pickableIndex = 0;

    BOOST_DESCRIBE_CLASS(PickableItem, (engine::Behaviour), (instructionIndex, pickableIndex), (), ())
};

}  // namespace game
