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
    // The brake holds against the motor first: a wheel braked harder than it is driven gets no drive.
    const float drive = std::copysign(std::max(0.0f, std::abs(motorTorque) - std::max(0.0f, brakeTorque)), motorTorque);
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
    forwardLimit_ = forwardFriction.evaluate(hit_.forwardSlip) * load_ * dt;
    sidewaysLimit_ = sidewaysFriction.evaluate(hit_.sidewaysSlip) * load_ * dt;
    forwardImpulse_ = 0.0f;
    sidewaysImpulse_ = 0.0f;
}

void WheelCollider::solveFriction() {
    if (!bullet_) return;
    const btVector3 at = toBullet(contact_);
    const btVector3 forward = toBullet(hit_.forwardDir);
    const btVector3 sideways = toBullet(hit_.sidewaysDir);

    // Along the wheel: the impulse that makes the tyre roll, shared by the wheel's spin and the bodies.
    btVector3 v = velocityAt(bullet_, at) - velocityAt(ground_, at);
    const float rollInverseMass =
        radius * radius / inertia() + inverseMassAt(bullet_, at, forward) + inverseMassAt(ground_, at, forward);
    const float slip = omega_ * radius - v.dot(forward);
    const float rolled = std::clamp(forwardImpulse_ + slip / rollInverseMass, -forwardLimit_, forwardLimit_);
    const float dRoll = rolled - forwardImpulse_;
    forwardImpulse_ = rolled;
    push(bullet_, forward * dRoll, at);
    push(ground_, forward * -dRoll, at);
    omega_ -= dRoll * radius / inertia();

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

void WheelCollider::endStep(float dt) {
    bullet_ = nullptr;
    ground_ = nullptr;
    if (!valid()) return;
    const float brake = std::max(0.0f, brakeTorque) * dt / inertia();
    omega_ = std::abs(omega_) <= brake ? 0.0f : omega_ - std::copysign(brake, omega_);
    spinDegrees_ = std::fmod(spinDegrees_ + omega_ * dt * kDegreesPerRadian, 360.0f);
    if (spinDegrees_ < 0) spinDegrees_ += 360.0f;
}

}  // namespace engine
