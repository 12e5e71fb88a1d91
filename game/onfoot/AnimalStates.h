#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace game {

// The phases an animal goes through; the movement sequence is written in their terms.
enum class AnimalStates : std::int32_t {
    Idle = 0,
    Wondering = 1,
    Chasing = 2,
    Attacking = 3,
    Dead = 4,
};
BOOST_DESCRIBE_ENUM(AnimalStates, Idle, Wondering, Chasing, Attacking, Dead)

}  // namespace game
