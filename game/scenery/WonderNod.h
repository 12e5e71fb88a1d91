#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// An authoring node of a wander graph: the editor draws a line to each neighbour. Nothing in the
// game reads it.
class WonderNod : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> neighbours;

    BOOST_DESCRIBE_CLASS(WonderNod, (engine::Behaviour), (neighbours), (), ())
};

}  // namespace game
