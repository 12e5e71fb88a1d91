#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldParts.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPoseTolerance = 1e-5f;
// Leaves of the moving objects' tree are this much larger than the bounds they hold, so a car
// moving a little every step is re-sorted in the tree only now and then.
constexpr float kMovingMargin = 1.0f;

btDbvtVolume boundsOf(const btCollisionObject& o) {
    const btBroadphaseProxy* p = o.getBroadphaseHandle();
    return btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
}

btDbvtNode* movingLeafOf(const btCollisionObject& o) {
    const ObjectLink* link = linkOf(&o);
    if (!link) return nullptr;
    if (link->collider) return link->collider->movingLeaf;
    return link->body ? link->body->movingLeaf : nullptr;
}

bool finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

bool finitePose(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w());
}

bool samePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).fuzzyZero() &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < kPoseTolerance;
}

}  // namespace

// Bodies are few and all of them move or may; colliders are re-read only where their transforms
// moved, so the town's still colliders cost only the look at their plain fields. They go in their
// order of coming all the same: Bullet hears of them in the same order, so a run repeats.
void PhysicsWorld::prepare() {
    syncStructure();
    for (auto& b : bodies_) syncBody(*b);
    Transform::takeWatchedMoves(moved_);
    for (const Transform* t : moved_) {
        const MoveWatch* w = watchOf(t);
        if (!w) continue;
        for (ColliderRecord* c : w->colliders) c->moved = true;
    }
    for (auto& c : colliders_) {
        if (!c->moved) {
            syncColliderFields(*c);
            continue;
        }
        c->moved = false;
        syncCollider(*c);
    }
    syncReparented();
}

void PhysicsWorld::prepareQuery() {
    syncStructure();
    Transform::takeWatchedMoves(moved_);
    if (moved_.empty()) return;
    syncMoved();
}

// The bodies first, as a step does: their colliders are placed relative to them.
void PhysicsWorld::syncMoved() {
    for (const Transform* t : moved_) {
        const MoveWatch* w = watchOf(t);
        if (w && w->body) syncBody(*w->body);
    }
    for (const Transform* t : moved_) {
        const MoveWatch* w = watchOf(t);
        if (!w) continue;
        for (ColliderRecord* c : w->colliders) syncCollider(*c);
    }
    syncReparented();
}

const MoveWatch* PhysicsWorld::watchOf(const Transform* t) const {
    const auto* w = t ? static_cast<const MoveWatch*>(t->moveWatch()) : nullptr;
    return w && w->world == this ? w : nullptr;
}

void PhysicsWorld::watch(Transform& t, BodyRecord* body, ColliderRecord* collider) {
    MoveWatch& w = watches_[&t];
    w.world = this;
    w.transform = &t;
    t.watchMoves(&w);
    if (body) w.body = body;
    if (collider) w.colliders.push_back(collider);
}

// Called while the transform's object still stands (a collider or body leaves in its onDisable).
void PhysicsWorld::unwatch(const Transform* t, const BodyRecord* body, const ColliderRecord* collider) {
    const auto it = watches_.find(t);
    if (it == watches_.end()) return;
    MoveWatch& w = it->second;
    if (body && w.body == body) w.body = nullptr;
    if (collider) std::erase(w.colliders, collider);
    if (w.body || !w.colliders.empty()) return;
    w.transform->watchMoves(nullptr);
    watches_.erase(it);
}


// ---------------------------------------------------------------- moving objects' tree

void PhysicsWorld::trackMoving(btCollisionObject& object, btDbvtNode*& leaf) {
    if (!object.getBroadphaseHandle()) return;
    if (leaf) {
        refreshMoving(object);
        return;
    }
    btDbvtVolume bounds = boundsOf(object);
    bounds.Expand(btVector3(kMovingMargin, kMovingMargin, kMovingMargin));
    leaf = moving_.insert(bounds, &object);
}

void PhysicsWorld::untrackMoving(btDbvtNode*& leaf) {
    if (!leaf) return;
    moving_.remove(leaf);
    leaf = nullptr;
}

// Keeps the object's leaf around the bounds its broadphase proxy has now.
void PhysicsWorld::refreshMoving(const btCollisionObject& object) {
    btDbvtNode* leaf = movingLeafOf(object);
    if (!leaf || !object.getBroadphaseHandle()) return;
    btDbvtVolume bounds = boundsOf(object);
    moving_.update(leaf, bounds, kMovingMargin);
}

void PhysicsWorld::updateBounds(btCollisionObject& object) {
    world_.updateSingleAabb(&object);
    refreshMoving(object);
}

// After a step, which gave every awake object new bounds. Leaves re-sorted one at a time make a
// lopsided tree, so a little of it is rebuilt every step, as Bullet does with its own.
void PhysicsWorld::refreshMovingAll() {
    for (auto& b : bodies_) {
        if (b->inWorld) refreshMoving(*b->body);
        for (const ColliderRecord* t : b->triggers)
            if (t->object) refreshMoving(*t->object);
    }
    moving_.optimizeIncremental(1);
}

// ---------------------------------------------------------------- poses

btTransform PhysicsWorld::objectPose(const BodyRecord& b) const {
    return b.body->getWorldTransform() * shifted(-b.centerOfMass);
}

btTransform PhysicsWorld::transformPose(const BodyRecord& b) const {
    const Transform& t = b.rigidbody->transform();
    return toBullet(t.position(), t.rotation()) * shifted(b.centerOfMass);
}

btTransform PhysicsWorld::worldPose(const ColliderRecord& c) const {
    if (c.body) return objectPose(*c.body) * c.local;
    const Transform& t = c.collider->transform();
    return toBullet(t.position(), t.rotation()) * shifted(c.offset);
}

btTransform PhysicsWorld::localPose(const ColliderRecord& c) const {
    const Transform& t = c.collider->transform();
    const Transform& bodyT = c.body->rigidbody->transform();
    if (&t == &bodyT) return shifted(c.offset);
    const glm::quat inverse = glm::inverse(bodyT.rotation());
    return toBullet(inverse * (t.position() - bodyT.position()), inverse * t.rotation()) * shifted(c.offset);
}

// Reparenting moves a collider or a wheel to another body (or off one).
void PhysicsWorld::syncReparented() {
    for (WheelCollider* w : wheels_)
        if (bodyFor(w->gameObject()) != w->body_) structureDirty_ = true;
    syncStructure();
}

void PhysicsWorld::syncBody(BodyRecord& b) {
    applyBodySettings(b);
    const Transform& t = b.rigidbody->transform();
    if (t.version() == b.version) return;
    b.version = t.version();
    const btTransform pose = transformPose(b);
    // NaN or infinity would spread through Bullet's tree and solver: the body stays where it was.
    if (!finitePose(pose)) {
        logError("{} [Rigidbody]: refused a pose that is not a finite number", b.rigidbody->gameObject().path());
        writeBack(b);
        return;
    }
    btRigidBody& body = *b.body;
    body.setWorldTransform(pose);
    // A kinematic body keeps its previous pose here, so the step gives it the velocity of the move
    // and it pushes what it meets; a dynamic body is teleported.
    if (!b.kinematic) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    if (b.inWorld) updateBounds(body);
    followBody(b);
}

void PhysicsWorld::followBody(BodyRecord& b) {
    for (ColliderRecord* t : b.triggers) moveOwnObject(*t);
}

void PhysicsWorld::moveOwnObject(ColliderRecord& c) {
    if (!c.object) return;
    c.object->setWorldTransform(worldPose(c));
    updateBounds(*c.object);
}

void PhysicsWorld::reshape(ColliderRecord& c) {
    if (c.body) {
        rebuildBody(*c.body);
        return;
    }
    removeOwnObject(c);
    placeStatic(c);
}

// The shape, the trigger flag and the layer are plain fields, written directly: they are compared
// on every step, the transform only when it moved. False when the collider was placed afresh.
bool PhysicsWorld::syncColliderFields(ColliderRecord& c) {
    if (!c.placed) return false;
    if (!c.collider->hasShape(c.built) || c.collider->isTrigger != c.builtTrigger) {
        reshape(c);
        return false;
    }
    const int layer = layerOf(c.collider->gameObject());
    if (layer == c.layer) return true;
    c.layer = layer;
    if (c.object) {
        world_.refreshBroadphaseProxy(c.object.get());
        refreshMoving(*c.object);
    }
    if (!c.body) ++stillVersion_;
    return true;
}

void PhysicsWorld::syncCollider(ColliderRecord& c) {
    if (!syncColliderFields(c)) return;
    const Transform& t = c.collider->transform();
    if (t.version() == c.version) return;
    if (t.lossyScale() != c.builtScale) {
        reshape(c);
        return;
    }
    // A collider on its body's own object cannot have left it; others may have been reparented.
    const bool onItsBody = c.body && c.transform == c.body->transform;
    if (!onItsBody && bodyFor(c.collider->gameObject()) != c.body) {
        structureDirty_ = true;
        return;
    }
    c.version = t.version();
    if (!c.body) {
        if (!c.object) return;
        moveOwnObject(c);
        ++stillVersion_;
        return;
    }
    const btTransform local = localPose(c);
    if (samePose(local, c.local)) return;
    c.local = local;
    if (c.object) {
        moveOwnObject(c);
        return;
    }
    if (c.childIndex < 0) return;
    c.body->compound->updateChildTransform(c.childIndex, shifted(-c.body->centerOfMass) * local, true);
    if (c.body->inWorld) updateBounds(*c.body->body);
}

bool PhysicsWorld::blewUp(const BodyRecord& b) const {
    const btRigidBody& body = *b.body;
    return !finitePose(body.getWorldTransform()) || !finite(body.getLinearVelocity()) || !finite(body.getAngularVelocity());
}

// The transform still holds the pose from before the step.
void PhysicsWorld::recoverFromBlowUp(BodyRecord& b) {
    logError("{} [Rigidbody]: the physics step left it with a pose or velocity that is not a finite number; it goes "
             "back to where it was, at rest",
             b.rigidbody->gameObject().path());
    const btTransform pose = transformPose(b);
    btRigidBody& body = *b.body;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    // Bullet takes a body whose box overflowed out of the simulation.
    body.forceActivationState(ACTIVE_TAG);
    if (b.inWorld) world_.updateSingleAabb(&body);
    followBody(b);
}

void PhysicsWorld::writeBack(BodyRecord& b) {
    const btTransform pose = objectPose(b);
    Transform& t = b.rigidbody->transform();
    t.setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
    b.version = t.version();
    followBody(b);
}

}  // namespace engine
