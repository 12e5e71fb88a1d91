#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/vec3.hpp>

class btRigidBody;

namespace engine {

class PhysicsWorld;
struct BodyRecord;

// How addForce and addTorque read their vector: a force (N) or acceleration over the next step,
// an impulse (N·s) or a velocity change applied at once. Acceleration and velocity change ignore
// the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// The continuous modes all sweep a sphere inside the body when it moves more than half its
// thinnest side in a step, so fast bodies do not pass through thin walls.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
BOOST_DESCRIBE_ENUM(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative)

// Bit flags, written in content as their sum (64 freezes rotation about z).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// A simulated body: the colliders on its object and on children without a body of their own form
// its shape. Dynamic bodies write their pose to the transform after every physics step; setting
// the transform from code teleports the body. Kinematic bodies follow their transform and push
// dynamic ones.
//
// Constraints: position freezes hold the world axes still. Rotation freezes hold the body's own
// angles, in the game's Euler order (z: roll about its forward axis, x: pitch, y: heading): the
// inverse inertia about a frozen body axis is zero, so torques and contacts cannot turn it that
// way; before and after every step the angular velocity loses the frozen angles' rates; and after
// the step the frozen angles are put back to their values before it. A motorbike freezing z so
// keeps its roll, on slopes too, while it turns and pitches freely; code that sets the rotation
// moves the held angles with it.
//
// Drag: each step velocity *= 1 / (1 + drag × dt), and the same with angularDrag for the
// angular velocity.
//
// Spin: before and after every step the angular velocity is cut back to maxAngularVelocity
// (radians per second), so a body wedged against a moving kinematic one cannot wind itself up
// into a spin that the solver turns into a launch.
//
// Centre of mass: by default the volume-weighted centre of the solid colliders; setCenterOfMass
// moves it (in the object's space) at any time, keeping the pose and the motion of the object.
// The inertia is that of the box around the solid colliders and does not change with it.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 7.0f;

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 w);
    glm::vec3 getPointVelocity(glm::vec3 worldPoint) const;

    glm::vec3 centerOfMass() const;
    void setCenterOfMass(glm::vec3 local);
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPosition, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    btRigidBody* body() const;
    btRigidBody* dynamicBody() const;

    PhysicsWorld* world_ = nullptr;
    BodyRecord* record_ = nullptr;
    glm::vec3 customCenter_{0.0f};
    bool hasCustomCenter_ = false;

public:
    BOOST_DESCRIBE_CLASS(Rigidbody, (Component), (mass, drag, angularDrag, useGravity, isKinematic, constraints,
                                                  collisionDetectionMode, maxAngularVelocity), (), ())
};

}  // namespace engine
