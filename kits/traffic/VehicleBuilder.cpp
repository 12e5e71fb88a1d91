/*
 * Assembles a vehicle from boxes and cylinders, all measured from vehicleSize and the wheel's
 * diameter, with the root's origin on the ground in the middle. The visible parts hang under the
 * root, while the body, collider and driver sit on the root itself.
 */
#include "kits/traffic/VehicleBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kits/traffic/ModelPart.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficPaint.h"

#include <array>
#include <string>

namespace kits::traffic {
namespace {

constexpr std::array<TrafficPaint::Swatch, 7> kPaints{{
    {"Red", {0.75f, 0.08f, 0.07f, 1}},
    {"Blue", {0.1f, 0.25f, 0.7f, 1}},
    {"White", {0.92f, 0.92f, 0.9f, 1}},
    {"Yellow", {0.95f, 0.75f, 0.1f, 1}},
    {"Green", {0.15f, 0.5f, 0.25f, 1}},
    {"Silver", {0.6f, 0.62f, 0.65f, 1}},
    {"Black", {0.08f, 0.08f, 0.09f, 1}},
}};

const char* kindName(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Van: return "Van";
        case VehicleKind::Bus: return "Bus";
        case VehicleKind::Car: break;
    }
    return "Car";
}

}  // namespace

int VehicleBuilder::paintCount() { return static_cast<int>(kPaints.size()); }

engine::Ref<TrafficCar> VehicleBuilder::build(VehicleKind kind, int paint, engine::Transform* parent) {
    const glm::vec3 size = vehicleSize(kind);
    // Any index is brought into the table: with seven paints, 9 gives entry 2, White.
    const TrafficPaint::Swatch& p = kPaints[static_cast<std::size_t>(paint) % kPaints.size()];
    auto go = engine::GameObject::create(kindName(kind), parent);
    go->tag = "Car";
    go->layer = kLayer;

    auto& root = go->transform();
    const float wheel = kind == VehicleKind::Bus ? 1.0f : 0.65f;
    // The body starts at the wheel's centre height. A van's reaches the full height: 2.3 - 0.325 =
    // 1.975 m, from 0.325 to 2.3. A car's is half the height, 0.75 m, and ends at 1.075 m, leaving
    // room for the cabin.
    const float bodyHeight = kind == VehicleKind::Car ? size.y * 0.5f : size.y - wheel * 0.5f;
    auto body = TrafficPaint::get(p);
    ModelPart::add(root, "Body", engine::MeshShape::Box, {0, wheel * 0.5f + bodyHeight * 0.5f, 0}, {size.x, bodyHeight, size.z}, body);
    if (kind == VehicleKind::Car) {
        // The cabin fills what is left above the body: 0.425 m high around 1.2875 m, so from 1.075
        // to the car's full 1.5 m.
        ModelPart::add(root, "Cabin", engine::MeshShape::Box, {0, size.y * 0.75f + wheel * 0.25f, -0.2f},
             {size.x * 0.9f, size.y * 0.5f - wheel * 0.5f, size.z * 0.55f}, TrafficPaint::get("Glass", {0.2f, 0.3f, 0.38f, 1}));
    }
    auto tyre = TrafficPaint::get("Tyre", {0.05f, 0.05f, 0.05f, 1});
    // Keeps the wheels within the body's length: for a car 2.1 - 0.585 = 1.515 m from the middle,
    // with the tyre's edge at 1.84 m. Sideways, the 0.15 m inset is half a wheel's width, so its
    // outer face is flush with the body.
    const float axle = size.z * 0.5f - wheel * 0.9f;
    for (float z : {axle, -axle})
        for (float x : {size.x * 0.5f - 0.15f, -size.x * 0.5f + 0.15f})
            ModelPart::add(root, "Wheel", engine::MeshShape::Cylinder, {x, wheel * 0.5f, z}, {wheel, 0.3f, wheel}, tyre, {0, 0, 90});

    auto rb = go->addComponent<engine::Rigidbody>();
    // Kinematic, so forces and collisions don't push the vehicle about; its position is set by
    // code.
    rb->isKinematic = true;
    rb->useGravity = false;
    auto box = go->addComponent<engine::BoxCollider>();
    // The box covers the full size from the ground up, including the gap between the wheels.
    box->center = {0, size.y * 0.5f, 0};
    box->size = size;
    auto car = go->addComponent<TrafficCar>();
    car->kind = kind;
    return car;
}

}  // namespace kits::traffic
