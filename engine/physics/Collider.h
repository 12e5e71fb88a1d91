#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

// The parameters a collider's shape is made from, in the collider's own space (before its scale).
// The physics world rebuilds a shape when they change.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    int direction = 1;
    bool convex = false;
    const std::vector<glm::vec3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
    std::size_t vertexCount = 0;
    std::size_t triangleIndexCount = 0;

    bool operator==(const ColliderShape&) const = default;
};

// A solid or trigger volume. Without a rigid body on its object or a parent it is static; with
// one it moves with the nearest such body (several colliders of one body form one compound).
class Collider : public Behaviour {
public:
    // Reports overlaps as trigger callbacks instead of colliding.
    bool isTrigger = false;

    // The rigid body this collider moves with: its own object's, or the nearest parent's.
    Ref<Rigidbody> attachedRigidbody() const;
    virtual ColliderShape shape() const = 0;
    // Whether shape() would still give `built`, which an earlier shape() of this collider gave (or
    // which is the empty shape): the check made on every physics step, without making a shape.
    virtual bool hasShape(const ColliderShape& built) const { return shape() == built; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;

public:
    BOOST_DESCRIBE_CLASS(Collider, (Behaviour), (isTrigger), (), ())
};

}  // namespace engine
