#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorldParts.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A body without solid colliders turns like a solid sphere of this radius.
constexpr float kBareRadius = 0.5f;
// Below this cosine of the pitch (about 78 degrees up or down) the Euler angles are too close to
// undefined to hold: the roll rate is read through 1 / cos(pitch), and a body standing on end (a
// bike reared up against a fence) had a small spin turned into a heading spin of a hundred rad/s.
constexpr float kGimbalCosine = 0.2f;

float pitchCosine(const btTransform& pose) {
    const glm::vec3 forward = toGlm(pose.getBasis().getColumn(2));
    return std::sqrt(forward.x * forward.x + forward.z * forward.z);
}

// Equal, taking two NaNs as the same value (a mass set to NaN is reported once).
bool sameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

void PhysicsWorld::applyBodySettings(BodyRecord& b) {
    const Rigidbody& rb = *b.rigidbody;
    const bool badMass = !rb.isKinematic && !(rb.mass > 0.0f && std::isfinite(rb.mass));
    const bool held = badMass || b.badCollider;
    const bool kinematic = rb.isKinematic || held;
    const int layer = layerOf(rb.gameObject());
    if (b.applied && sameValue(rb.mass, b.mass) && kinematic == b.kinematic && held == b.held &&
        rb.constraints == b.constraints && rb.useGravity == b.useGravity && rb.collisionDetectionMode == b.detection &&
        layer == b.layer)
        return;
    if (badMass && !(b.massReported && sameValue(rb.mass, b.mass)))
        logError("{} has mass {}: a body that is not kinematic needs a mass above 0; it stays static", rb.describe(),
                 rb.mass);
    b.massReported = badMass;
    const bool readd = b.inWorld && (kinematic != b.kinematic || layer != b.layer);
    if (readd) world_.removeRigidBody(b.body.get());
    b.applied = true;
    b.mass = rb.mass;
    b.kinematic = kinematic;
    b.held = held;
    b.constraints = rb.constraints;
    b.useGravity = rb.useGravity;
    b.detection = rb.collisionDetectionMode;
    b.layer = layer;
    configureMass(b);
    configureDetection(b);
    b.body->setGravity(rb.useGravity && !kinematic ? world_.getGravity() : btVector3(0, 0, 0));
    if (!readd) return;
    world_.addRigidBody(b.body.get());
    refreshMoving(*b.body);
}

void PhysicsWorld::configureMass(BodyRecord& b) {
    btRigidBody& body = *b.body;
    const int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.updateInertiaTensor();
        return;
    }
    btVector3 inertia(1, 1, 1);
    if (b.children.empty()) inertia *= 0.4f * b.mass * kBareRadius * kBareRadius;
    else b.compound->calculateLocalInertia(b.mass, inertia);
    body.setMassProps(b.mass, inertia);
    body.setCollisionFlags(flags);
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
    const RigidbodyConstraints k = b.constraints;
    body.setLinearFactor(btVector3(hasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                   hasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                   hasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    btVector3 inverse = body.getInvInertiaDiagLocal();
    if (hasFlag(k, RigidbodyConstraints::FreezeRotationX)) inverse.setX(0);
    if (hasFlag(k, RigidbodyConstraints::FreezeRotationY)) inverse.setY(0);
    if (hasFlag(k, RigidbodyConstraints::FreezeRotationZ)) inverse.setZ(0);
    body.setInvInertiaDiagLocal(inverse);
    body.updateInertiaTensor();
    holdFrozenRotation(b);
}

void PhysicsWorld::configureDetection(BodyRecord& b) {
    btRigidBody& body = *b.body;
    if (b.detection == CollisionDetectionMode::Discrete || b.children.empty()) {
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
        return;
    }
    // Continuous modes sweep a sphere inside the body when it moves more than half its thinnest side.
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 extent = hi - lo;
    const float thinnest = std::min(extent.x(), std::min(extent.y(), extent.z()));
    body.setCcdMotionThreshold(0.5f * thinnest);
    body.setCcdSweptSphereRadius(0.4f * thinnest);
}

void PhysicsWorld::holdFrozenRotation(BodyRecord& b) {
    const RigidbodyConstraints k = b.constraints;
    const bool x = hasFlag(k, RigidbodyConstraints::FreezeRotationX);
    const bool y = hasFlag(k, RigidbodyConstraints::FreezeRotationY);
    const bool z = hasFlag(k, RigidbodyConstraints::FreezeRotationZ);
    if (!x && !y && !z) return;
    btRigidBody& body = *b.body;
    const glm::vec3 w = toGlm(body.getAngularVelocity());
    // The rates of the Euler angles (rotation = Ry * Rx * Rz): heading about the world's up, pitch
    // about the heading's right, roll about the body's forward.
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 forward = toGlm(body.getWorldTransform().getBasis().getColumn(2));
    glm::vec3 level = forward - up * forward.y;
    const float cosPitch = glm::length(level);
    if (cosPitch < kGimbalCosine) {
        // Facing up or down, near where the angles are undefined: hold the body's own axes instead.
        const btMatrix3x3& basis = body.getWorldTransform().getBasis();
        btVector3 local = basis.transpose() * body.getAngularVelocity();
        if (x) local.setX(0);
        if (y) local.setY(0);
        if (z) local.setZ(0);
        body.setAngularVelocity(basis * local);
        return;
    }
    level /= cosPitch;
    const glm::vec3 right = glm::cross(up, level);
    const float pitchRate = x ? 0.0f : glm::dot(w, right);
    const float rollRate = glm::dot(w, level) / cosPitch;
    const float headingRate = y ? 0.0f : w.y - rollRate * forward.y;
    body.setAngularVelocity(toBullet(up * headingRate + right * pitchRate + forward * (z ? 0.0f : rollRate)));
}

void PhysicsWorld::restoreFrozenAngles(BodyRecord& b) {
    const RigidbodyConstraints k = b.constraints;
    const bool x = hasFlag(k, RigidbodyConstraints::FreezeRotationX);
    const bool y = hasFlag(k, RigidbodyConstraints::FreezeRotationY);
    const bool z = hasFlag(k, RigidbodyConstraints::FreezeRotationZ);
    if (!x && !y && !z) return;
    btRigidBody& body = *b.body;
    // Near standing on end the angles before and after the step split heading and roll differently:
    // putting the old roll back would turn the body about its length. The hold of the rates
    // (holdFrozenRotation) keeps it from turning there instead.
    if (pitchCosine(body.getWorldTransform()) < kGimbalCosine) return;
    glm::vec3 angles = Rotation::eulerAngles(toGlm(body.getWorldTransform().getRotation()));
    if (x) angles.x = b.heldAngles.x;
    if (y) angles.y = b.heldAngles.y;
    if (z) angles.z = b.heldAngles.z;
    body.setCenterOfMassTransform(btTransform(toBullet(Rotation::euler(angles)), body.getWorldTransform().getOrigin()));
}

void PhysicsWorld::moveCenterOfMass(BodyRecord& b, glm::vec3 local) {
    btRigidBody& body = *b.body;
    const btTransform object = objectPose(b);
    const btVector3 before = body.getCenterOfMassPosition();
    b.centerOfMass = local;
    for (ColliderRecord* c : b.children)
        b.compound->updateChildTransform(c->childIndex, shifted(-local) * c->local, false);
    b.compound->recalculateLocalAabb();
    const btTransform pose = object * shifted(local);
    // The object keeps its motion: the new centre moves as that point of the body did.
    const btVector3 velocity = body.getLinearVelocity() + body.getAngularVelocity().cross(pose.getOrigin() - before);
    body.setCenterOfMassTransform(pose);
    if (!b.kinematic) body.setLinearVelocity(velocity);
    if (b.inWorld) updateBounds(body);
}

void PhysicsWorld::limitSpin(BodyRecord& b) {
    const float most = std::max(0.0f, b.rigidbody->maxAngularVelocity);
    const btVector3 spin = b.body->getAngularVelocity();
    const float rate = spin.length();
    if (rate > most) b.body->setAngularVelocity(spin * (most / rate));
}

}  // namespace engine
