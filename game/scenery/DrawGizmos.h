#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// An authoring mark: a sphere of `radius` in `color` for the scene editor. The engine has no
// debug drawing, so in the game it only carries its settings.
class DrawGizmos : public engine::Behaviour {
public:
    engine::Color color;
    float radius = 0.0f;

    BOOST_DESCRIBE_CLASS(DrawGizmos, (engine::Behaviour), (color, radius), (), ())
};

}  // namespace game
