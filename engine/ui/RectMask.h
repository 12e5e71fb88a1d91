#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace engine {

// Clips what its element and the elements under it show (and can be pressed) to its rect: the
// viewport of a scroll view carries one.
class RectMask : public Behaviour {
public:
    BOOST_DESCRIBE_CLASS(RectMask, (Behaviour), (), (), ())
};

}  // namespace engine
