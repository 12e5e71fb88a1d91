#pragma once
#include <boost/describe/enum.hpp>

#include <glm/vec3.hpp>

namespace kits::traffic {

enum class VehicleKind { Car, Van, Bus };
BOOST_DESCRIBE_ENUM(VehicleKind, Car, Van, Bus)

// Width, height and length of a vehicle's body box, in metres.
constexpr glm::vec3 vehicleSize(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Van: return {2.0f, 2.3f, 5.0f};
        case VehicleKind::Bus: return {2.5f, 3.2f, 11.0f};
        case VehicleKind::Car: break;
    }
    return {1.8f, 1.5f, 4.2f};
}

}  // namespace kits::traffic
