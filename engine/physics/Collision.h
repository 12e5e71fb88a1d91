#pragma once
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two solid colliders touch.
struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points away from the other collider, towards the receiver.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Negative while the two overlap.
    float separation = 0.0f;
};

// What a collision callback learns about the other side of a solid contact.
struct Collision {
    Ref<Collider> collider;
    // The other collider's own object (its tag is the one the game tests).
    Ref<GameObject> gameObject;
    // The other collider's rigid body; empty when it is static.
    Ref<Rigidbody> rigidbody;
    // The receiver's body velocity minus the other body's, both taken before the step that made
    // the contact, so an impact still shows its speed.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
