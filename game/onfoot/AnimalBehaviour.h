#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace game {

// How an animal answers the player coming near: a curious one runs about its area, an attacking
// one goes for the player.
enum class AnimalBehaviour : std::int32_t {
    curious = 0,
    Attacking = 1,
};
BOOST_DESCRIBE_ENUM(AnimalBehaviour, curious, Attacking)

}  // namespace game
