/*
 * Gives game code access to the Bullet body that the physics world keeps for this component.
 * Enabling and disabling register it with the world; after that, calls reach Bullet through
 * body(), which has the world prepare the body first, or through dynamicBody(), which also rules
 * out kinematic ones. Getters fall back to a default when there is no body, while setters and
 * forces do nothing to the simulation. Vectors from callers are checked for finite numbers before
 * they are used, and changes to motion wake the body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

namespace engine {
namespace {

// Bullet divides by the mass, so multiplying by it first cancels it out: an acceleration of 3 on a
// mass of 2 is passed as a force of 6.
float massFactor(ForceMode mode, float mass) {
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? mass : 1.0f;
}

bool atOnce(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }

// Bullet cannot take NaN or infinity: one would spread through the island and stall its solver.
bool usable(const Rigidbody& rb, glm::vec3 v, const char* what) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    logError("{} [Rigidbody]: refused {} that is not a finite number ({}, {}, {})", rb.gameObject().path(), what, v.x,
             v.y, v.z);
    return false;
}

}  // namespace

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = PhysicsModule::currentWorld()) world->addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

btRigidBody* Rigidbody::body() const {
    if (!world_ || !record_) return nullptr;
    world_->prepareBody(*this);
    // Tested again because the check above was made before prepareBody ran.
    return record_ ? record_->body.get() : nullptr;
}

btRigidBody* Rigidbody::dynamicBody() const {
    btRigidBody* b = body();
    return b && !record_->kinematic ? b : nullptr;
}

glm::vec3 Rigidbody::velocity() const {
    const btRigidBody* b = body();
    return b ? toGlm(b->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setVelocity(glm::vec3 v) {
    btRigidBody* b = dynamicBody();
    // The finite check comes second, so a call without a dynamic body is dropped with no log line.
    if (!b || !usable(*this, v, "a velocity")) return;
    // The linear factor works per world axis: one with factor 0 gets no velocity.
    b->setLinearVelocity(toBullet(v) * b->getLinearFactor());
    b->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = body();
    return b ? toGlm(b->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    btRigidBody* b = dynamicBody();
    if (!b || !usable(*this, w, "an angular velocity")) return;
    b->setAngularVelocity(toBullet(w));
    // Must follow the write above, as it works on the velocity the body now has.
    world_->holdFrozenRotation(*record_);
    b->activate(true);
}

glm::vec3 Rigidbody::getPointVelocity(glm::vec3 worldPoint) const {
    const btRigidBody* b = body();
    // Bullet's "local point" is an offset from the centre of mass along world axes, so a
    // subtraction is enough and no rotation is needed.
    return b ? toGlm(b->getVelocityInLocalPoint(toBullet(worldPoint) - b->getCenterOfMassPosition())) : glm::vec3(0.0f);
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (body()) return record_->centerOfMass;
    return hasCustomCenter_ ? customCenter_ : glm::vec3(0.0f);
}

void Rigidbody::setCenterOfMass(glm::vec3 local) {
    if (!usable(*this, local, "a centre of mass")) return;
    // Stored even without a body, so that centerOfMass() can return it meanwhile.
    customCenter_ = local;
    hasCustomCenter_ = true;
    if (body()) world_->moveCenterOfMass(*record_, local);
}

void Rigidbody::resetCenterOfMass() {
    hasCustomCenter_ = false;
    if (body()) world_->moveCenterOfMass(*record_, world_->autoCenterOfMass(*record_));
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    const btRigidBody* b = body();
    return b ? toGlm(b->getCenterOfMassPosition()) : transform().transformPoint(centerOfMass());
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* b = dynamicBody();
    if (!b || !usable(*this, force, "a force")) return;
    const btVector3 f = toBullet(force * massFactor(mode, record_->mass));
    if (atOnce(mode)) b->applyCentralImpulse(f);
    else b->applyCentralForce(f);
    // A sleeping body is not integrated, so without this the push would not move it.
    b->activate(true);
}

void Rigidbody::addRelativeForce(glm::vec3 force, ForceMode mode) { addForce(transform().rotation() * force, mode); }

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPosition, ForceMode mode) {
    btRigidBody* b = dynamicBody();
    if (!b || !usable(*this, force, "a force") || !usable(*this, worldPosition, "a force position")) return;
    const btVector3 f = toBullet(force * massFactor(mode, record_->mass));
    // The lever arm from the centre of mass, in world axes. A force (0, 0, 10) at arm (2, 0, 0)
    // adds the torque (0, -20, 0).
    const btVector3 at = toBullet(worldPosition) - b->getCenterOfMassPosition();
    if (atOnce(mode)) b->applyImpulse(f, at);
    else b->applyForce(f, at);
    b->activate(true);
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    btRigidBody* b = dynamicBody();
    if (!b || !usable(*this, torque, "a torque")) return;
    btVector3 t = toBullet(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // An angular acceleration becomes the torque that gives it, through the inertia in the
        // body's own axes (frozen axes have none to give).
        const btMatrix3x3& basis = b->getWorldTransform().getBasis();
        const btVector3 inverse = b->getInvInertiaDiagLocal();
        btVector3 local = basis.transpose() * t;
        // Inertia is diagonal in these axes, so each is handled alone: an inverse inertia of 0.5
        // turns an acceleration of 3 into a torque of 6. An inverse of 0 would divide by zero, so
        // that axis gets no torque.
        for (int i = 0; i < 3; ++i) local[i] = inverse[i] > 0 ? local[i] / inverse[i] : 0;
        t = basis * local;
    }
    if (atOnce(mode)) b->applyTorqueImpulse(t);
    else b->applyTorque(t);
    b->activate(true);
}

void Rigidbody::addRelativeTorque(glm::vec3 torque, ForceMode mode) { addTorque(transform().rotation() * torque, mode); }

bool Rigidbody::isSleeping() const {
    const btRigidBody* b = body();
    // A body that Bullet only marks as wanting to sleep still counts as awake.
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
    btRigidBody* b = dynamicBody();
    if (!b) return;
    // Cleared first, or the body would carry on with its old motion once woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    // This also resets Bullet's deactivation timer, so the body does not drop back to sleep at
    // once.
    if (btRigidBody* b = dynamicBody()) b->activate(true);
}

}  // namespace engine
