#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace game {

// What a hinged door hangs on: decides whether it snaps back to its rest pose once shut.
enum class DoorType : std::int32_t {
    CarDoor = 0,
    CarTrunk = 1,
    HomeDoor = 2,
};
BOOST_DESCRIBE_ENUM(DoorType, CarDoor, CarTrunk, HomeDoor)

}  // namespace game
