#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace game {

// Where the bike takes its input from.
enum class ControlMode : std::int32_t {
    simple = 1,  // keyboard and gamepad axes
    touch = 2,   // on-screen buttons
    tilt = 3,    // tilt steering with the on-screen pedals
};
BOOST_DESCRIBE_ENUM(ControlMode, simple, touch, tilt)

}  // namespace game
