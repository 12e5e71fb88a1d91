#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kDegreesPerRadian = 57.2957795f;

// Impulse needed per m/s of velocity change at `at` along `dir`, inverted: zero for what cannot move.
float inverseMassAt(const btRigidBody* body, const btVector3& at, const btVector3& dir) {
    if (!body || body->getInvMass() == 0) return 0.0f;
    return body->computeImpulseDenominator(at, dir);
}

btVector3 velocityAt(const btRigidBody* body, const btVector3& at) {
    return body ? body->getVelocityInLocalPoint(at - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

void push(btRigidBody* body, const btVector3& impulse, const btVector3& at) {
    if (body && body->getInvMass() != 0) body->applyImpulse(impulse, at - body->getCenterOfMassPosition());
}

bool finite(float v) { return std::isfinite(v); }

}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::abs(slip);
    float value = asymptoteValue;
    if (s < extremumSlip) {
        const float t = s / extremumSlip;
        value = extremumValue * t * (2.0f - t);
    } else if (s < asymptoteSlip) {
        const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
    }
    return std::max(0.0f, value * stiffness);
}

void WheelCollider::onEnable() {
    clearContact();
    if (PhysicsWorld* world = PhysicsModule::currentWorld()) world->addWheel(*this);
}

void WheelCollider::onDisable() {
    if (world_) world_->removeWheel(*this);
    clearContact();
}

float WheelCollider::rpm() const { return omega_ * 60.0f / kTwoPi; }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
    position = top() - bodyUp() * travel_;
    const glm::quat body = body_ ? body_->rigidbody->transform().rotation() : transform().rotation();
    rotation = body * Rotation::angleAxis(steerAngle, {0.0f, 1.0f, 0.0f}) * Rotation::angleAxis(spinDegrees_, {1.0f, 0.0f, 0.0f});
}

float WheelCollider::inertia() const { return 0.5f * mass * radius * radius; }

bool WheelCollider::valid() const {
    const bool numbers = finite(radius) && finite(mass) && finite(suspensionDistance) && finite(motorTorque) &&
                         finite(brakeTorque) && finite(steerAngle) && finite(suspensionSpring.spring) &&
                         finite(suspensionSpring.damper) && finite(suspensionSpring.targetPosition);
    return numbers && radius > 0 && mass > 0 && suspensionDistance >= 0;
}

glm::vec3 WheelCollider::top() const { return transform().transformPoint(center); }

glm::vec3 WheelCollider::bodyUp() const { return body_ ? body_->rigidbody->transform().up() : transform().up(); }

void WheelCollider::clearContact() {
    grounded_ = false;
    hit_ = WheelHit{};
    travel_ = std::max(0.0f, suspensionDistance);
    bullet_ = nullptr;
    ground_ = nullptr;
    load_ = 0.0f;
}

void WheelCollider::beginStep(PhysicsWorld& world, BodyRecord& body, float sprungMass, float dt, bool applyForces) {
    if (!valid()) {
        if (!reportedInvalid_)
            logError("{} needs a radius and a mass above 0, a suspension distance of 0 or more and numbers for its "
                     "torques, steer angle and spring; it does nothing",
                     describe());
        reportedInvalid_ = true;
        clearContact();
        return;
    }
    reportedInvalid_ = false;
    btRigidBody* bullet = body.body.get();
    // The brake holds against the motor first: a wheel braked harder than it is driven gets no drive,
    // and what the motor takes of the brake is not left to slow the spin.
    const float brake = std::max(0.0f, brakeTorque);
    const float drive = std::copysign(std::max(0.0f, std::abs(motorTorque) - brake), motorTorque);
    brakeLeft_ = std::max(0.0f, brake - std::abs(motorTorque));
    omega_ += drive * dt / inertia();
    if (applyForces && motorTorque != 0) bullet->activate(true);
    applyForces = applyForces && bullet->isActive();

    const glm::vec3 up = bodyUp();
    const float reach = suspensionDistance + radius;
    PhysicsWorld::QueryFilter filter;
    filter.layerMask = world.collidingLayers(std::clamp(gameObject().layer, 0, 31));
    filter.ignoreBody = &body;
    PhysicsWorld::RayResult ray;
    // The cast starts a radius above the top of the travel: a wheel pushed under the surface (a
    // heavy knock, a body settling on it) would otherwise start inside the ground and never find it.
    const float lead = radius;
    if (!world.castRay(top() + up * lead, -up, reach + lead, filter, ray)) {
        clearContact();
        return;
    }
    ray.distance -= lead;
    grounded_ = true;
    travel_ = std::clamp(ray.distance - radius, 0.0f, suspensionDistance);
    contact_ = ray.point;
    ground_ = btRigidBody::upcast(const_cast<btCollisionObject*>(ray.object));
    const btVector3 at = toBullet(ray.point);
    const btVector3 normal = toBullet(ray.normal);

    // Suspension, from the velocities before any wheel of the body pushes. The damper reads the
    // speed towards the ground only: along the body's up, a pitched body riding fast would leak its
    // ground speed into the damper.
    const float compression = reach - ray.distance;
    const float x = std::min(compression, suspensionDistance);
    const btVector3 v = velocityAt(bullet, at) - velocityAt(ground_, at);
    const glm::vec3 g = world.gravity();
    const float upright = std::max(0.0f, glm::dot(up, -glm::normalize(g)));
    const float force = sprungMass * glm::length(g) * upright +
                  suspensionSpring.spring * (x - suspensionSpring.targetPosition * suspensionDistance) -
                  suspensionSpring.damper * v.dot(normal);
    float impulse = std::max(0.0f, force) * dt;
    const float approach = v.dot(normal);
    const float normalMass = inverseMassAt(bullet, at, normal) + inverseMassAt(ground_, at, normal);
    if (compression > suspensionDistance && approach < 0 && normalMass > 0) impulse += -approach / normalMass;
    load_ = impulse / dt;

    // Tyre frame on the ground.
    const glm::quat heading = body.rigidbody->transform().rotation() * Rotation::angleAxis(steerAngle, {0.0f, 1.0f, 0.0f});
    glm::vec3 forward = heading * glm::vec3(0.0f, 0.0f, 1.0f);
    forward -= ray.normal * glm::dot(forward, ray.normal);
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : heading * glm::vec3(0.0f, 0.0f, 1.0f);
    hit_.point = ray.point;
    hit_.normal = ray.normal;
    hit_.forwardDir = forward;
    hit_.sidewaysDir = glm::normalize(glm::cross(ray.normal, forward));
    hit_.force = load_;
    hit_.collider = refOf(ray.collider->collider);

    suspensionImpulse_ = applyForces ? impulse : 0.0f;
    bullet_ = applyForces ? bullet : nullptr;
    if (!applyForces) {
        // A wheel on a body that does not simulate rolls along with the ground.
        hit_.forwardSlip = 0.0f;
        hit_.sidewaysSlip = v.dot(toBullet(hit_.sidewaysDir));
        omega_ = v.dot(toBullet(hit_.forwardDir)) / radius;
    }
}

void WheelCollider::applySuspension(float dt) {
    if (!bullet_) return;
    const btVector3 at = toBullet(contact_);
    const btVector3 j = toBullet(hit_.normal) * suspensionImpulse_;
    push(bullet_, j, at);
    push(ground_, -j, at);
    const btVector3 v = velocityAt(bullet_, at) - velocityAt(ground_, at);
    hit_.forwardSlip = omega_ * radius - v.dot(toBullet(hit_.forwardDir));
    hit_.sidewaysSlip = v.dot(toBullet(hit_.sidewaysDir));
    // A tyre short of its extremum slip is in grip and holds up to its peak: the rising part of the
    // curve is how far it twists on the way there, not a weaker hold. Without this a braked wheel
    // rolling with no slip would have no grip to roll with and lock at once.
    const float peak = forwardFriction.extremumValue * forwardFriction.stiffness;
    const float grip = std::abs(hit_.forwardSlip) < forwardFriction.extremumSlip ? std::max(0.0f, peak)
                                                                                 : forwardFriction.evaluate(hit_.forwardSlip);
    forwardLimit_ = grip * load_ * dt;
    brakeLimit_ = brakeLeft_ * dt;
    brakeImpulse_ = 0.0f;
    spinBefore_ = omega_;
    sidewaysLimit_ = sidewaysFriction.evaluate(hit_.sidewaysSlip) * load_ * dt;
    forwardImpulse_ = 0.0f;
    sidewaysImpulse_ = 0.0f;
}

void WheelCollider::solveFriction() {
    if (!bullet_) return;
    const btVector3 at = toBullet(contact_);
    const btVector3 forward = toBullet(hit_.forwardDir);
    const btVector3 sideways = toBullet(hit_.sidewaysDir);

    // Along the wheel: the tyre and the brake together (see rollAndBrake).
    btVector3 v = velocityAt(bullet_, at) - velocityAt(ground_, at);
    const float bodyInverseMass = inverseMassAt(bullet_, at, forward) + inverseMassAt(ground_, at, forward);
    const float rolled = rollAndBrake(v.dot(forward) - forwardImpulse_ * bodyInverseMass, bodyInverseMass);
    const float dRoll = rolled - forwardImpulse_;
    forwardImpulse_ = rolled;
    push(bullet_, forward * dRoll, at);
    push(ground_, forward * -dRoll, at);
    omega_ = spinBefore_ + (brakeImpulse_ - rolled * radius) / inertia();
    // A brake that holds the wheel leaves it at rest, not turning back by a rounding error.
    if (brakeLimit_ > 0.0f && std::abs(omega_) < 1e-3f) omega_ = 0.0f;

    // Across the wheel: the impulse that stops the patch sliding.
    const float sideInverseMass = inverseMassAt(bullet_, at, sideways) + inverseMassAt(ground_, at, sideways);
    if (sideInverseMass <= 0) return;
    v = velocityAt(bullet_, at) - velocityAt(ground_, at);
    const float held =
        std::clamp(sidewaysImpulse_ - v.dot(sideways) / sideInverseMass, -sidewaysLimit_, sidewaysLimit_);
    const float dHeld = held - sidewaysImpulse_;
    sidewaysImpulse_ = held;
    push(bullet_, sideways * dHeld, at);
    push(ground_, sideways * -dHeld, at);
}

// The tyre's impulse along the wheel for the whole step, given the patch's ground speed before it
// (`ground`) and how much the bodies give per unit of impulse; sets the brake's share of the step.
// The wheel is light against the body, so tyre and brake are solved here together: taken in turns
// the brake would stop the spin, the tyre spin it up again from the ground, and a few passes would
// hand the body only a little of the brake.
// The tyre first holds (the patch rolls: spin × radius = ground speed). The brake then takes what
// it needs to stop the wheel, up to its limit; if it can stop it, the body is held still. A tyre that
// would need more than its limit slides at that limit instead, and the brake then acts on the wheel
// alone, stopping it (locked) when it can.
float WheelCollider::rollAndBrake(float ground, float bodyInverseMass) {
    const float wheelInverseMass = radius * radius / inertia();
    const float rollInverseMass = wheelInverseMass + bodyInverseMass;
    // Rolling with the brake's angular impulse b: tyre impulse = (spin×r − ground + b×r/I) / rollInverseMass.
    const auto rollingImpulse = [&](float b) { return (spinBefore_ * radius - ground + b * radius / inertia()) / rollInverseMass; };
    float b = 0.0f;
    if (bodyInverseMass > 0.0f) {
        // The brake that brings the patch, and so the wheel, to rest.
        const float held = -ground / bodyInverseMass;
        b = (held * rollInverseMass - spinBefore_ * radius + ground) * inertia() / radius;
    } else {
        b = -spinBefore_ * inertia();
    }
    b = std::clamp(b, -brakeLimit_, brakeLimit_);
    float impulse = rollingImpulse(b);
    if (std::abs(impulse) > forwardLimit_) {
        impulse = std::copysign(forwardLimit_, impulse);
        const float spin = spinBefore_ * inertia() - impulse * radius;
        b = std::clamp(-spin, -brakeLimit_, brakeLimit_);
    }
    brakeImpulse_ = b;
    return impulse;
}

void WheelCollider::endStep(float dt) {
    bullet_ = nullptr;
    ground_ = nullptr;
    if (!valid()) return;
    // On the ground the brake acted in the tyre solve; in the air it only slows the spin.
    if (!grounded_) {
        const float brake = std::max(0.0f, brakeTorque) * dt / inertia();
        omega_ = std::abs(omega_) <= brake ? 0.0f : omega_ - std::copysign(brake, omega_);
    }
    spinDegrees_ = std::fmod(spinDegrees_ + omega_ * dt * kDegreesPerRadian, 360.0f);
    if (spinDegrees_ < 0) spinDegrees_ += 360.0f;
}

}  // namespace engine
