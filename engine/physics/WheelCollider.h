#pragma once
#include "engine/physics/Collider.h"

#include <boost/describe/class.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class btRigidBody;

namespace engine {

class PhysicsWorld;
struct BodyRecord;

// The suspension spring: force per metre of compression past the target, damping per m/s, and the
// rest point along the travel (0 = fully extended, 1 = fully compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4000.0f;
    float targetPosition = 0.5f;
};
BOOST_DESCRIBE_STRUCT(JointSpring, (), (spring, damper, targetPosition))

// Grip as a function of slip (see WheelCollider): the force is value × stiffness × the wheel's load.
// From 0 the value rises as v = extremumValue × (2t − t²), t = slip / extremumSlip, so it starts
// with twice the mean slope and flattens at the extremum; from there it eases (smoothstep) to
// asymptoteValue at asymptoteSlip and stays there.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    float evaluate(float slip) const;
};
BOOST_DESCRIBE_STRUCT(WheelFrictionCurve, (), (extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness))

// Where a wheel touches the ground, in world space.
struct WheelHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};
    glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
    // The suspension's push on the ground, N.
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Ref<Collider> collider;
};

// A wheel on the nearest rigid body at or above its object. The wheel is a ray, not a body: it
// touches the world only through its cast.
//
// Each physics step, before the world moves:
// - Cast: from the wheel's position (its object's position plus `center`, the top of the travel)
//   along the body's down direction, suspensionDistance + radius long, against every collider
//   except triggers, the body's own colliders and layers the collision matrix keeps apart. The ray
//   starts a radius higher, so ground found above the top of the travel (a wheel knocked under the
//   surface) counts as fully compressed instead of missing.
// - Suspension: with compression x (0 fully extended, suspensionDistance fully compressed) the push
//   along the ground normal is sprungMass × g + spring × (x − targetPosition × suspensionDistance)
//   + damper × compression speed (the speed towards the ground along its normal), never pulling;
//   all wheels of a body take their speeds from
//   before any of them pushes. sprungMass is the body's mass shared equally among its wheels, so
//   an evenly loaded wheel rests at targetPosition. Past full compression the wheel also stops the
//   body's approach to the ground outright. The push is the wheel's load.
// - Slip, in m/s at the contact patch: forwardSlip = wheel surface speed (ω × radius) minus the
//   ground speed along forwardDir (positive when the tyre drives, negative when it brakes);
//   sidewaysSlip = the speed at which the patch slides along sidewaysDir. forwardDir is the body's
//   forward turned by steerAngle (degrees, positive to the right) about the body's up and laid on
//   the ground; sidewaysDir = normal × forwardDir.
// - Tyre: each direction's force is capped by its curve at the step's slip times the load; along
//   the wheel, a tyre short of its extremum slip holds up to the curve's peak. The solver applies,
//   within those caps, the impulses that stop the slip (a few passes over the body's wheels); so a
//   tyre in grip rolls and corners without creeping and a tyre past its grip slides with the
//   curve's force. The two directions are independent. The longitudinal impulse turns the wheel
//   too, with inertia 0.5 × mass × radius².
// - Spin: the brake holds against the motor first (a wheel braked at least as hard as it is
//   driven gets no drive); what is left of motorTorque spins the wheel up before the tyre acts.
//   What is left of brakeTorque acts with the tyre: a wheel whose tyre holds passes the brake to
//   the ground (up to brakeTorque / radius of push, and holds the body at rest), one whose brake
//   is stronger than its grip locks and slides. In the air the brake slows the spin by up to
//   brakeTorque × dt / inertia. A brake never turns the spin around.
// On a kinematic body the wheel only reports: it rolls with the ground and pushes nothing.
// A disabled wheel collider applies nothing and reports no hit.
class WheelCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.3f;
    float mass = 1000.0f;
    float suspensionDistance = 0.2f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;

    // Revolutions per minute, positive rolling forward.
    float rpm() const;
    bool isGrounded() const { return grounded_; }
    // False, leaving `hit` as it is, while the wheel is off the ground.
    bool getGroundHit(WheelHit& hit) const;
    // Centre and rotation of the wheel model: the suspension's travel, the steer angle and the spin.
    void getWorldPose(glm::vec3& position, glm::quat& rotation) const;

    ColliderShape shape() const override { return {}; }
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    float inertia() const;
    bool valid() const;
    glm::vec3 top() const;
    glm::vec3 bodyUp() const;
    void clearContact();
    // One step, as the world calls it for the wheels of one body.
    void beginStep(PhysicsWorld& world, BodyRecord& body, float sprungMass, float dt, bool applyForces);
    void applySuspension(float dt);
    void solveFriction();
    float rollAndBrake(float ground, float bodyInverseMass);
    void endStep(float dt);

    PhysicsWorld* world_ = nullptr;
    BodyRecord* body_ = nullptr;
    bool reportedInvalid_ = false;
    bool reportedNoBody_ = false;
    float omega_ = 0.0f;          // rad/s
    float spinDegrees_ = 0.0f;
    float travel_ = 0.0f;         // wheel centre below the top of the travel, m
    bool grounded_ = false;
    WheelHit hit_;
    // Working state of the current step.
    btRigidBody* bullet_ = nullptr;
    btRigidBody* ground_ = nullptr;
    glm::vec3 contact_{0.0f};
    float load_ = 0.0f;
    float suspensionImpulse_ = 0.0f;
    float forwardLimit_ = 0.0f;
    float sidewaysLimit_ = 0.0f;
    float forwardImpulse_ = 0.0f;
    float sidewaysImpulse_ = 0.0f;
    // The brake torque the motor leaves, its angular impulse limit and use this step, and the spin
    // the step's tyre and brake impulses start from.
    float brakeLeft_ = 0.0f;
    float brakeLimit_ = 0.0f;
    float brakeImpulse_ = 0.0f;
    float spinBefore_ = 0.0f;

public:
    BOOST_DESCRIBE_CLASS(WheelCollider, (Collider),
                         (center, radius, mass, suspensionDistance, suspensionSpring, forwardFriction, sidewaysFriction,
                          motorTorque, brakeTorque, steerAngle),
                         (), ())
};

}  // namespace engine
