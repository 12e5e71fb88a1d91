/*
 * Ties the engine's colliders, rigid bodies and wheels to one Bullet world: set-up and teardown,
 * the layer matrix, registration and the step. Adding a collider or body only makes a record and
 * marks the structure dirty; placing it in Bullet is left to a later sync. A step prepares the
 * records, notes incoming velocities, runs wheels and damping, simulates, writes poses back and
 * hands the touches to the tracker. Filtering and touch gathering both get from a Bullet object to
 * its record through an ObjectLink, so a record must outlive its Bullet object's stay in the
 * world.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorldParts.h"
#include "engine/physics/WheelCollider.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

constexpr float kGravity = -9.81f;
// Contact points closer than this count as touching (resting contacts hover around zero).
constexpr float kTouchDistance = 0.01f;
// Bodies slower than this (m/s, rad/s) for two seconds fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Contacts take the mean of both sides' friction.
btScalar meanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Frictions of 0.2 and 0.6 give 0.4; Bullet's default would multiply them to 0.12.
    return 0.5f * (a->getFriction() + b->getFriction());
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, kGravity, 0));
    // Static colliders never move by themselves; the world updates their bounds when code moves them.
    world_.setForceUpdateAllAabbs(false);
    // A moving body's place in the tree is stretched ahead of it by half its size, so the town's
    // traffic, moving a little every step, is re-sorted in the tree only now and then.
    broadphase_.m_prediction = 0.5f;
    filter_.world = this;
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    // This callback is a Bullet global, not a member of the world, so it applies to every Bullet
    // world in the process.
    gCalculateCombinedFrictionCallback = &meanFriction;
}

// The record lists are declared after world_ and so are destroyed before it. Each Bullet object
// has to leave the world here, or Bullet would be left holding freed pointers. Clearing record_
// turns a later removeCollider or removeBody for that component into a no-op.
PhysicsWorld::~PhysicsWorld() {
    // Every watched transform still carries one of this world's objects, so it still stands.
    for (auto& [transform, watch] : watches_) watch.transform->watchMoves(nullptr);
    for (auto& c : colliders_) {
        removeOwnObject(*c);
        c->collider->record_ = nullptr;
        c->collider->world_ = nullptr;
    }
    for (auto& b : bodies_) {
        withdraw(*b);
        b->rigidbody->record_ = nullptr;
        b->rigidbody->world_ = nullptr;
    }
    for (WheelCollider* w : wheels_) {
        w->world_ = nullptr;
        w->body_ = nullptr;
    }
}

bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const ObjectLink* la = linkOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const ObjectLink* lb = linkOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    // An object without a link pairs with nothing.
    return la && lb && world->mayTouch(*la, *lb);
}

void PhysicsWorld::applySceneSettings(const nlohmann::json& settings) {
    ignore_.fill(0);
    queriesHitTriggers_ = false;
    const auto physics = settings.find("physics");
    if (physics != settings.end() && !physics->is_object())
        logError("Scene settings physics is not an object of physics settings; it is ignored");
    if (physics != settings.end() && physics->is_object()) {
        const auto pairs = physics->find("ignoreLayerCollisions");
        if (pairs != physics->end() && !pairs->is_array())
            logError("Scene settings physics.ignoreLayerCollisions is not a list of layer pairs; it is ignored");
        for (std::size_t i = 0; pairs != physics->end() && pairs->is_array() && i < pairs->size(); ++i) {
            const auto& p = (*pairs)[i];
            const bool ok = p.is_array() && p.size() == 2 && p[0].is_number_integer() && p[1].is_number_integer() &&
                            p[0].get<int>() >= 0 && p[0].get<int>() < 32 && p[1].get<int>() >= 0 && p[1].get<int>() < 32;
            if (!ok) {
                logError("Scene settings physics.ignoreLayerCollisions/{} is not a pair of layers 0 to 31; it is skipped", i);
                continue;
            }
            // Uses setIgnore rather than setIgnoreLayerCollision so that the objects are
            // refiltered once at the end, not after each pair.
            setIgnore(p[0].get<int>(), p[1].get<int>(), true);
        }
        const auto triggers = physics->find("queriesHitTriggers");
        if (triggers != physics->end() && triggers->is_boolean()) queriesHitTriggers_ = triggers->get<bool>();
        else if (triggers != physics->end()) logError("Scene settings physics.queriesHitTriggers is not true or false; it is ignored");
    }
    refilterAll();
}

void PhysicsWorld::setIgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        logError("Layers {} and {} cannot be paired: layers are 0 to 31", a, b);
        return;
    }
    if (ignoresLayerCollision(a, b) == ignore) return;
    setIgnore(a, b, ignore);
    refilterAll();
}

// Keeps the matrix symmetric, so a lookup may take the layers in either order. Ignoring 3 and 5
// sets bit 5 (32) in ignore_[3] and bit 3 (8) in ignore_[5]. Both layers must already be known to
// be 0 to 31, since they serve as shift counts and array indices.
void PhysicsWorld::setIgnore(int a, int b, bool ignore) {
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (ignore) {
        ignore_[a] |= bitB;
        ignore_[b] |= bitA;
    } else {
        ignore_[a] &= ~bitB;
        ignore_[b] &= ~bitA;
    }
}

bool PhysicsWorld::ignoresLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignore_[a] >> b) & 1u;
}

// With only layer 5 ignored the mask is every bit except 32, which reads as -33 when signed. The
// layer indexes the array directly, so it must be 0 to 31.
int PhysicsWorld::collidingLayers(int layer) const { return static_cast<int>(~ignore_[layer]); }

// Bullet asks the pair filter only when a pair is formed, so a changed matrix would not reach
// pairs that already overlap. Refreshing a proxy drops its pairs and makes it anew, which puts
// them through mayTouch again.
void PhysicsWorld::refilterAll() {
    btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        world_.refreshBroadphaseProxy(objects[i]);
        refreshMoving(*objects[i]);
    }
}

bool PhysicsWorld::hitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

// ---------------------------------------------------------------- filters

bool PhysicsWorld::mayTouch(const ObjectLink& a, const ObjectLink& b) const {
    // Colliders without a body both have null here, so the null test keeps them from counting as
    // parts of one body.
    if (a.body && a.body == b.body) return false;
    // A compound is filtered as a whole by its body's layer, because its link names no single
    // collider.
    const int layerA = a.collider ? a.collider->layer : a.body->layer;
    const int layerB = b.collider ? b.collider->layer : b.body->layer;
    if (ignoresLayerCollision(layerA, layerB)) return false;
    const bool trigger = (a.collider && a.collider->builtTrigger) || (b.collider && b.collider->builtTrigger);
    // Kinematic bodies count for triggers, but not for the solid pairs below: two kinematic bodies
    // do not collide, yet a kinematic body does set off a static trigger.
    if (trigger) return a.body || b.body;
    const auto dynamic = [](const BodyRecord* r) { return r && !r->kinematic; };
    return dynamic(a.body) || dynamic(b.body);
}

bool PhysicsWorld::accepts(const ObjectLink& link, const QueryFilter& filter) const {
    const bool moving = link.body != nullptr;
    if (filter.bodies == QueryFilter::Bodies::Moving && !moving) return false;
    if (filter.bodies == QueryFilter::Bodies::Still && moving) return false;
    if (link.collider) return accepts(*link.collider, filter);
    if (filter.ignoreBody && link.body == filter.ignoreBody) return false;
    // A body's compound is worth its narrow phase only when one of its colliders could be hit: a
    // query from inside a body whose layer it leaves out (a walker's own capsule) costs nothing.
    if (!link.body) return true;
    const auto& children = link.body->children;
    return std::any_of(children.begin(), children.end(), [&](const ColliderRecord* c) { return c && accepts(*c, filter); });
}

bool PhysicsWorld::accepts(const ColliderRecord& c, const QueryFilter& filter) const {
    if (c.builtTrigger && !filter.triggers) return false;
    if (filter.ignoreBody && c.body == filter.ignoreBody) return false;
    if (!((static_cast<std::uint32_t>(filter.layerMask) >> c.layer) & 1u)) return false;
    // The caller's own filter runs last, so it is asked only about colliders that passed the
    // trigger, body and layer tests.
    return !filter.accept || (*filter.accept)(c.collider->gameObject());
}

ColliderRecord* PhysicsWorld::colliderAt(const ObjectLink& link, int childIndex) {
    if (link.collider) return link.collider;
    if (!link.body || childIndex < 0 || childIndex >= static_cast<int>(link.body->children.size())) return nullptr;
    return link.body->children[static_cast<std::size_t>(childIndex)];
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &collider;
    // Records are held by unique_ptr, so this link and the raw pointers to the record stay valid
    // when the list grows.
    rec->link.collider = rec.get();
    collider.record_ = rec.get();
    collider.world_ = this;
    rec->transform = &collider.transform();
    watch(collider.transform(), nullptr, rec.get());
    colliders_.push_back(std::move(rec));
    structureDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& collider) {
    ColliderRecord* rec = collider.record_;
    if (!rec) return;
    collider.record_ = nullptr;
    unwatch(rec->transform, nullptr, rec);
    tracker_.colliderRemoved(collider);
    unplace(*rec);
    // The record is freed last, because the unwatching and unplacing above still read it.
    std::erase_if(colliders_, [&](const auto& p) { return p.get() == rec; });
}

void PhysicsWorld::addBody(Rigidbody& rigidbody) {
    if (rigidbody.record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rigidbody = &rigidbody;
    rec->link.body = rec.get();
    // The mass of 1 and the missing shape are placeholders; configureMass later sets the real mass
    // and inertia. There is no motion state, so the world moves poses in and out itself.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, nullptr);
    info.m_friction = kPhysicsFriction;
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(&rec->link);
    // Gravity is set per body (useGravity); no gyroscopic terms, so frozen axes stay frozen.
    rec->body->setFlags(BT_DISABLE_WORLD_GRAVITY);
    rec->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    rigidbody.record_ = rec.get();
    rigidbody.world_ = this;
    rec->transform = &rigidbody.transform();
    watch(rigidbody.transform(), rec.get(), nullptr);
    bodyByObject_[&rigidbody.gameObject()] = rec.get();
    bodies_.push_back(std::move(rec));
    structureDirty_ = true;
}

// The body's colliders outlive it: they are detached here, and the dirty flag has the next
// structure sync place them again. Wheels, wheel groups and the write order hold raw pointers to
// the record, so all of them must let go before it is freed.
void PhysicsWorld::removeBody(Rigidbody& rigidbody) {
    BodyRecord* b = rigidbody.record_;
    if (!b) return;
    rigidbody.record_ = nullptr;
    unwatch(b->transform, b, nullptr);
    withdraw(*b);
    for (auto& c : colliders_)
        if (c->body == b) detach(*c);
    for (WheelCollider* w : wheels_)
        if (w->body_ == b) w->body_ = nullptr;
    wheelGroups_.clear();
    bodyByObject_.erase(&rigidbody.gameObject());
    std::erase(writeOrder_, b);
    std::erase_if(bodies_, [&](const auto& p) { return p.get() == b; });
    structureDirty_ = true;
}


// ---------------------------------------------------------------- step

void PhysicsWorld::step(float dt) {
    prepare();
    for (auto& b : bodies_) {
        // A kinematic body moves by the pose it was given for this step.
        const btRigidBody& body = *b->body;
        // Taken before the solver changes it, so that a contact reports the speed the body arrived
        // with. A kinematic body whose two poses lie 0.1 m apart at a dt of 0.02 gets 5 m/s; dt
        // must not be zero.
        b->velocityBeforeStep =
            b->kinematic ? toGlm(body.getWorldTransform().getOrigin() - body.getInterpolationWorldTransform().getOrigin()) / dt
                         : toGlm(body.getLinearVelocity());
    }
    stepWheels(dt);
    for (auto& b : bodies_) {
        if (b->kinematic || !b->body->isActive()) continue;
        b->heldAngles = Rotation::eulerAngles(toGlm(b->body->getWorldTransform().getRotation()));
        const Rigidbody& rb = *b->rigidbody;
        // Dividing keeps the velocity's direction however large the drag: at drag 100 and dt 0.02
        // a speed of 9 becomes 3, where multiplying by 1 - drag * dt would reverse it to -9.
        b->body->setLinearVelocity(b->body->getLinearVelocity() / (1.0f + std::max(0.0f, rb.drag) * dt));
        b->body->setAngularVelocity(b->body->getAngularVelocity() / (1.0f + std::max(0.0f, rb.angularDrag) * dt));
        limitSpin(*b);
        holdFrozenRotation(*b);
    }
    world_.stepSimulation(dt, 0, dt);
    refreshMovingAll();
    // Parents come first, since writing a parent's pose afterwards would carry along a child
    // already written.
    for (BodyRecord* b : writeOrder_) {
        if (b->kinematic) continue;
        // Tested before the activity check, so sleeping bodies are examined as well.
        if (blewUp(*b)) {
            recoverFromBlowUp(*b);
            continue;
        }
        if (!b->body->isActive()) continue;
        limitSpin(*b);
        // Angles are restored before the rates are held, because holdFrozenRotation works out its
        // axes from the body's current rotation.
        restoreFrozenAngles(*b);
        holdFrozenRotation(*b);
        writeBack(*b);
    }
    tracker_.update(gatherTouches());
}

// The shared pointers keep the collider and its objects alive for as long as the tracker keeps
// this side.
ContactSide PhysicsWorld::sideOf(const ColliderRecord& c) const {
    ContactSide s;
    s.collider = std::static_pointer_cast<Collider>(c.collider->shared_from_this());
    GameObject& go = c.collider->gameObject();
    s.colliderObject = &go;
    s.colliderObjectHold = std::static_pointer_cast<GameObject>(go.shared_from_this());
    s.root = std::static_pointer_cast<GameObject>(go.transform().root()->gameObject().shared_from_this());
    if (c.body) {
        s.bodyObject = &c.body->rigidbody->gameObject();
        s.bodyObjectHold = std::static_pointer_cast<GameObject>(s.bodyObject->shared_from_this());
        s.rigidbody = refOf(c.body->rigidbody);
        s.velocity = c.body->velocityBeforeStep;
    }
    return s;
}

// Builds one entry per pair of colliders, merging contact points from all manifolds. Two compounds
// may share a manifold yet touch through several child pairs, so the child indices of each point
// decide its entry.
std::vector<TouchingPair> PhysicsWorld::gatherTouches() const {
    std::vector<TouchingPair> touches;
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        const ObjectLink* link0 = linkOf(m->getBody0());
        const ObjectLink* link1 = linkOf(m->getBody1());
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouchDistance) continue;
            ColliderRecord* c0 = colliderAt(*link0, p.m_index0);
            ColliderRecord* c1 = colliderAt(*link1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Ordering by instance id gives a pair the same key whichever way round Bullet lists
            // it.
            const bool swap = c0->collider->instanceId() > c1->collider->instanceId();
            ColliderRecord* a = swap ? c1 : c0;
            ColliderRecord* b = swap ? c0 : c1;
            auto touch = std::find_if(touches.begin(), touches.end(), [&](const TouchingPair& t) {
                return t.a.collider.get() == a->collider && t.b.collider.get() == b->collider;
            });
            if (touch == touches.end()) {
                touch = touches.insert(touches.end(), TouchingPair{sideOf(*a), sideOf(*b), a->builtTrigger || b->builtTrigger, {}});
            }
            // Trigger pairs are recorded as touching but carry no contact points.
            if (touch->trigger) continue;
            ContactPoint cp;
            cp.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from its second object towards its first. Negating it on a
            // swap keeps it pointing from b to a.
            cp.normal = toGlm(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            cp.separation = p.getDistance();
            touch->points.push_back(cp);
        }
    }
    return touches;
}

}  // namespace engine
