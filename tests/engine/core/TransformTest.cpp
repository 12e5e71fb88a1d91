#include "Fixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

#include <glm/geometric.hpp>

namespace {

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

// A child placed in world space under a parent that keeps moving lands where it was put each
// time: the parent's inverse is never one of an older pose.
TEST_F(EngineTest, AChildPlacedInWorldSpaceLandsThereWhileItsParentMoves) {
    auto parent = engine::GameObject::create("Traffic");
    parent->transform().setLocalScale({2.0f, 2.0f, 2.0f});
    auto child = engine::GameObject::create("Car", &parent->transform());
    auto wheel = engine::GameObject::create("Wheel", &child->transform());
    wheel->transform().setLocalPosition({0.0f, 0.0f, 1.0f});

    struct Step {
        glm::vec3 parentAt;
        float parentYaw;
        glm::vec3 childAt;
        float childYaw;
    };
    for (const Step& s : {Step{{0, 0, 0}, 0, {5, 0, 5}, 90}, Step{{10, 0, 0}, 90, {5, 0, 5}, 90},
                          Step{{10, 3, -4}, 45, {-2, 1, 8}, 180}}) {
        parent->transform().setPositionAndRotation(s.parentAt, engine::Rotation::euler(0, s.parentYaw, 0));
        child->transform().setPositionAndRotation(s.childAt, engine::Rotation::euler(0, s.childYaw, 0));
        expectNear(child->transform().position(), s.childAt);
        EXPECT_NEAR(engine::Rotation::angle(child->transform().rotation(), engine::Rotation::euler(0, s.childYaw, 0)), 0.0f, 0.01f);
        // The wheel, 1 m ahead of the car in its own space, is 2 m ahead in the world's.
        expectNear(wheel->transform().position(), s.childAt + child->transform().forward() * 2.0f);
        expectNear(parent->transform().inverseTransformPoint(child->transform().position()), child->transform().localPosition());
    }
}
