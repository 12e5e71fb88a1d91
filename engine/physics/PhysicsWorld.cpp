#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/WheelCollider.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kGravity = -9.81f;
constexpr float kFriction = 0.6f;
// Contact points closer than this count as touching (resting contacts hover around zero).
constexpr float kTouchDistance = 0.01f;
// Bodies slower than this (m/s, rad/s) for two seconds fall asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kHullMargin = 0.01f;
// A body without solid colliders turns like a solid sphere of this radius.
constexpr float kBareRadius = 0.5f;
constexpr float kPoseTolerance = 1e-5f;
constexpr int kFrictionPasses = 4;
// Below this cosine of the pitch the Euler angles are too close to undefined to hold.
constexpr float kGimbalCosine = 1e-3f;
// Placing more still colliders than this at once rebuilds the broadphase tree.
constexpr int kRebalanceAfter = 32;

// Contacts take the mean of both sides' friction.
btScalar meanFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}

const ObjectLink* linkOf(const btCollisionObject* o) { return static_cast<const ObjectLink*>(o->getUserPointer()); }

int layerOf(const GameObject& go) { return go.layer >= 0 && go.layer < 32 ? go.layer : 0; }

// Equal, taking two NaNs as the same value (a mass set to NaN is reported once).
bool sameValue(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float maxOf(glm::vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

bool samePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).fuzzyZero() &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < kPoseTolerance;
}

btTransform shifted(glm::vec3 offset) { return btTransform(btQuaternion::getIdentity(), toBullet(offset)); }

int depthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

std::string vec(glm::vec3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

// Bad shape parameters, in words; empty when the shape can be made.
std::string shapeProblem(const ColliderShape& s, glm::vec3 scale) {
    const glm::vec3 a = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 size = s.size * a;
            if (finite(size) && size.x > 0 && size.y > 0 && size.z > 0) return {};
            return "has size " + vec(s.size) + " at scale " + vec(scale) + ": every side must be above 0";
        }
        case ColliderShape::Kind::Sphere:
            if (std::isfinite(s.radius * maxOf(a)) && s.radius * maxOf(a) > 0) return {};
            return fmt::format("has radius {} at scale {}: it must be above 0", s.radius, vec(scale));
        case ColliderShape::Kind::Capsule: {
            if (s.direction < 0 || s.direction > 2) return fmt::format("has direction {}: it must be 0, 1 or 2", s.direction);
            const float r = s.radius * std::max(a[(s.direction + 1) % 3], a[(s.direction + 2) % 3]);
            const float h = s.height * a[s.direction];
            if (std::isfinite(r) && std::isfinite(h) && r > 0 && h > 0) return {};
            return fmt::format("has radius {} and height {} at scale {}: both must be above 0", s.radius, s.height,
                               vec(scale));
        }
        case ColliderShape::Kind::Mesh:
            if (s.vertexCount == 0) return "has no mesh: it needs vertices";
            if (maxOf(a) <= 0 || !finite(a)) return "has scale " + vec(scale) + ": it must be above 0";
            for (const glm::vec3& v : *s.vertices)
                if (!finite(v)) return "has a vertex that is not a number";
            return {};
        case ColliderShape::Kind::None: break;
    }
    return "has no shape";
}

std::string triangleProblem(const ColliderShape& s) {
    if (s.triangleIndexCount == 0) return "has no mesh: a mesh that is not convex needs triangles";
    if (s.triangleIndexCount % 3 != 0)
        return fmt::format("has {} triangle indices: they come in threes", s.triangleIndexCount);
    for (int i : *s.triangles)
        if (i < 0 || static_cast<std::size_t>(i) >= s.vertexCount)
            return fmt::format("has triangle index {} but {} vertices", i, s.vertexCount);
    return {};
}

// A ray or sphere cast that keeps the closest accepted hit, or all of them.
template <class Base>
struct QueryCallback : Base {
    QueryCallback(const PhysicsWorld& w, const PhysicsWorld::QueryFilter& f) : world(w), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectLink* link = linkOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return link && world.accepts(*link, filter);
    }

    // The collider behind a hit, or null when the filter refuses it.
    ColliderRecord* accepted(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) const {
        const ObjectLink* link = linkOf(object);
        ColliderRecord* c = link ? PhysicsWorld::colliderAt(*link, info ? info->m_triangleIndex : -1) : nullptr;
        return c && world.accepts(*c, filter) ? c : nullptr;
    }

    const PhysicsWorld& world;
    const PhysicsWorld::QueryFilter& filter;
    std::vector<PhysicsWorld::RayResult> hits;
};

glm::dvec3 toDouble(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

struct RayCallback : QueryCallback<btCollisionWorld::RayResultCallback> {
    RayCallback(const PhysicsWorld& w, const PhysicsWorld::QueryFilter& f, btVector3 from, btVector3 to, bool keepAll)
        : QueryCallback(w, f), from(from), to(to), all(keepAll) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Bullet's iterative convex cast misses boxes a few kilometres across (its tolerances do not
    // grow with the shape), so boxes take an exact slab test here and Bullet skips them; a body
    // made of boxes only (a car) takes the same test per box, which is also much the cheaper.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!QueryCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        // The callback is Bullet's to hold as const here; the hit list is ours to fill.
        auto* self = const_cast<RayCallback*>(this);
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            self->rayBox(*object, static_cast<const btBoxShape&>(*shape), object->getWorldTransform(), -1);
            return false;
        }
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return true;
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            self->rayBox(*object, static_cast<const btBoxShape&>(*compound.getChildShape(i)),
                         object->getWorldTransform() * compound.getChildTransform(i), i);
        return false;
    }

    // A ray that starts inside the box does not hit it, as with every other shape. `child` is the
    // box's index in its body's compound, or -1 for a box of its own.
    void rayBox(const btCollisionObject& object, const btBoxShape& box, const btTransform& pose, int child) {
        const glm::dvec3 half = toDouble(box.getHalfExtentsWithMargin());
        // In the box's own space and in double: a ray may run for kilometres or "forever".
        const glm::dvec3 start = toDouble(pose.invXform(from));
        const glm::dvec3 along = toDouble(pose.invXform(to)) - start;
        double enter = 0.0, exit = 1.0;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (along[i] == 0.0) {
                if (std::abs(start[i]) > half[i]) return;
                continue;
            }
            double near = (-half[i] - start[i]) / along[i];
            double far = (half[i] - start[i]) / along[i];
            if (near > far) std::swap(near, far);
            if (near > enter || (axis < 0 && near == enter)) {
                enter = near;
                axis = i;
            }
            exit = std::min(exit, far);
            if (enter > exit) return;
        }
        if (axis < 0 || enter >= m_closestHitFraction) return;
        btVector3 normal(0, 0, 0);
        normal[axis] = along[axis] > 0.0 ? -1 : 1;
        btCollisionWorld::LocalShapeInfo part{-1, child};
        btCollisionWorld::LocalRayResult hit(&object, child >= 0 ? &part : nullptr, pose.getBasis() * normal,
                                             static_cast<btScalar>(enter));
        addSingleResult(hit, true);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = accepted(r.m_collisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        PhysicsWorld::RayResult hit{c, r.m_collisionObject, r.m_hitFraction, toGlm(from.lerp(to, r.m_hitFraction)),
                                    toGlm(n.normalized())};
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, hit);
        return r.m_hitFraction;
    }

    btVector3 from;
    btVector3 to;
    bool all;
};

struct SweepCallback : QueryCallback<btCollisionWorld::ConvexResultCallback> {
    using QueryCallback::QueryCallback;

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = accepted(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        hits.assign(1, {c, r.m_hitCollisionObject, r.m_hitFraction, toGlm(r.m_hitPointLocal), toGlm(n.normalized())});
        return r.m_hitFraction;
    }
};

struct OverlapCallback : QueryCallback<btCollisionWorld::ContactResultCallback> {
    OverlapCallback(const PhysicsWorld& w, const PhysicsWorld::QueryFilter& f, const btCollisionObject* q)
        : QueryCallback(w, f), query(q) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != query && QueryCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool queryFirst = w0->getCollisionObject() == query;
        const btCollisionObject* other = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        btCollisionWorld::LocalShapeInfo info{-1, queryFirst ? index1 : index0};
        ColliderRecord* c = accepted(other, &info);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }

    const btCollisionObject* query;
    std::vector<ColliderRecord*> found;
};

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
    gCalculateCombinedFrictionCallback = &meanFriction;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& c : colliders_) {
        removeOwnObject(*c);
        c->collider->record_ = nullptr;
        c->collider->world_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_.removeRigidBody(b->body.get());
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

int PhysicsWorld::collidingLayers(int layer) const { return static_cast<int>(~ignore_[layer]); }

void PhysicsWorld::refilterAll() {
    btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) world_.refreshBroadphaseProxy(objects[i]);
}

bool PhysicsWorld::hitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
}

// ---------------------------------------------------------------- filters

bool PhysicsWorld::mayTouch(const ObjectLink& a, const ObjectLink& b) const {
    if (a.body && a.body == b.body) return false;
    const int layerA = a.collider ? a.collider->layer : a.body->layer;
    const int layerB = b.collider ? b.collider->layer : b.body->layer;
    if (ignoresLayerCollision(layerA, layerB)) return false;
    const bool trigger = (a.collider && a.collider->builtTrigger) || (b.collider && b.collider->builtTrigger);
    if (trigger) return a.body || b.body;
    const auto dynamic = [](const BodyRecord* r) { return r && !r->kinematic; };
    return dynamic(a.body) || dynamic(b.body);
}

bool PhysicsWorld::accepts(const ObjectLink& link, const QueryFilter& filter) const {
    const bool moving = link.body != nullptr;
    if (filter.bodies == QueryFilter::Bodies::Moving && !moving) return false;
    if (filter.bodies == QueryFilter::Bodies::Still && moving) return false;
    if (link.collider) return accepts(*link.collider, filter);
    return !filter.ignoreBody || link.body != filter.ignoreBody;
}

bool PhysicsWorld::accepts(const ColliderRecord& c, const QueryFilter& filter) const {
    if (c.builtTrigger && !filter.triggers) return false;
    if (filter.ignoreBody && c.body == filter.ignoreBody) return false;
    return (static_cast<std::uint32_t>(filter.layerMask) >> c.layer) & 1u;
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
    colliders_.erase(std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& p) { return p.get() == rec; }));
}

void PhysicsWorld::addBody(Rigidbody& rigidbody) {
    if (rigidbody.record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rigidbody = &rigidbody;
    rec->link.body = rec.get();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, nullptr);
    info.m_friction = kFriction;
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

void PhysicsWorld::removeBody(Rigidbody& rigidbody) {
    BodyRecord* b = rigidbody.record_;
    if (!b) return;
    rigidbody.record_ = nullptr;
    unwatch(b->transform, b, nullptr);
    if (b->inWorld) world_.removeRigidBody(b->body.get());
    for (ColliderRecord* t : b->triggers) removeOwnObject(*t);
    for (auto& c : colliders_) {
        if (c->body != b) continue;
        c->body = nullptr;
        c->link.body = nullptr;
        c->placed = false;
        c->childIndex = -1;
    }
    for (WheelCollider* w : wheels_)
        if (w->body_ == b) w->body_ = nullptr;
    wheelGroups_.clear();
    bodyByObject_.erase(&rigidbody.gameObject());
    writeOrder_.erase(std::remove(writeOrder_.begin(), writeOrder_.end(), b), writeOrder_.end());
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == b; }));
    structureDirty_ = true;
}

void PhysicsWorld::addWheel(WheelCollider& wheel) {
    if (std::find(wheels_.begin(), wheels_.end(), &wheel) != wheels_.end()) return;
    wheel.world_ = this;
    wheels_.push_back(&wheel);
    structureDirty_ = true;
}

void PhysicsWorld::watch(Transform& t, BodyRecord* body, ColliderRecord* collider) {
    t.watchMoves();
    MoveWatch& w = watches_[&t];
    if (body) w.body = body;
    if (collider) w.colliders.push_back(collider);
}

// Only the key is used: the transform may be on its way out with its object.
void PhysicsWorld::unwatch(const Transform* t, const BodyRecord* body, const ColliderRecord* collider) {
    const auto it = watches_.find(t);
    if (it == watches_.end()) return;
    MoveWatch& w = it->second;
    if (body && w.body == body) w.body = nullptr;
    if (collider) w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), collider), w.colliders.end());
    if (!w.body && w.colliders.empty()) watches_.erase(it);
}

void PhysicsWorld::removeWheel(WheelCollider& wheel) {
    wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &wheel), wheels_.end());
    for (auto& g : wheelGroups_) g.wheels.erase(std::remove(g.wheels.begin(), g.wheels.end(), &wheel), g.wheels.end());
    wheel.body_ = nullptr;
    structureDirty_ = true;
}

// ---------------------------------------------------------------- structure

BodyRecord* PhysicsWorld::bodyFor(const GameObject& go) const {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const auto it = bodyByObject_.find(&t->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

void PhysicsWorld::prepare() {
    syncStructure();
    syncPoses();
    // Everything was just re-read; the moves listed so far are done with.
    Transform::takeWatchedMoves(moved_);
}

void PhysicsWorld::prepareQuery() {
    syncStructure();
    Transform::takeWatchedMoves(moved_);
    if (moved_.empty()) return;
    syncMoved();
}

// The bodies first, as syncPoses does: their colliders are placed relative to them.
void PhysicsWorld::syncMoved() {
    for (const Transform* t : moved_) {
        const auto it = watches_.find(t);
        if (it != watches_.end() && it->second.body) syncBody(*it->second.body);
    }
    for (const Transform* t : moved_) {
        const auto it = watches_.find(t);
        if (it == watches_.end()) continue;
        for (ColliderRecord* c : it->second.colliders) syncCollider(*c);
    }
    syncReparented();
}

void PhysicsWorld::prepareBody(const Rigidbody& rigidbody) {
    syncStructure();
    if (rigidbody.record_) applyBodySettings(*rigidbody.record_);
}

void PhysicsWorld::syncStructure() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    int placedStill = 0;
    for (auto& c : colliders_) {
        BodyRecord* want = bodyFor(c->collider->gameObject());
        if (c->placed && c->body == want) continue;
        if (c->placed) unplace(*c);
        c->body = want;
        c->link.body = want;
        c->placed = true;
        if (want) {
            want->rebuild = true;
        } else {
            placeStatic(*c);
            ++placedStill;
        }
    }
    // A town placed one collider at a time makes a lopsided tree that every ray then walks.
    if (placedStill > kRebalanceAfter) broadphase_.optimize();
    writeOrder_.clear();
    for (auto& b : bodies_) {
        if (b->rebuild) rebuildBody(*b);
        b->depth = depthOf(b->rigidbody->transform());
        writeOrder_.push_back(b.get());
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
    wheelGroups_.clear();
    for (WheelCollider* w : wheels_) {
        w->body_ = bodyFor(w->gameObject());
        if (!w->body_) {
            if (!w->reportedNoBody_) logError("{} has no Rigidbody on its object or a parent; it does nothing", w->describe());
            w->reportedNoBody_ = true;
            continue;
        }
        auto group = std::find_if(wheelGroups_.begin(), wheelGroups_.end(), [&](const WheelGroup& g) { return g.body == w->body_; });
        if (group == wheelGroups_.end()) group = wheelGroups_.insert(wheelGroups_.end(), WheelGroup{w->body_, {}});
        group->wheels.push_back(w);
    }
}

void PhysicsWorld::unplace(ColliderRecord& c) {
    removeOwnObject(c);
    BodyRecord* b = c.body;
    c.body = nullptr;
    c.link.body = nullptr;
    c.placed = false;
    c.childIndex = -1;
    if (!b) return;
    b->children.erase(std::remove(b->children.begin(), b->children.end(), &c), b->children.end());
    b->triggers.erase(std::remove(b->triggers.begin(), b->triggers.end(), &c), b->triggers.end());
    // The compound must not keep this collider's shape.
    rebuildBody(*b);
}

bool PhysicsWorld::ensureShape(ColliderRecord& c) {
    const ColliderShape want = c.collider->shape();
    const glm::vec3 scale = c.collider->transform().lossyScale();
    c.builtTrigger = c.collider->isTrigger;
    if (c.shapeTried && want == c.built && scale == c.builtScale) return c.shape != nullptr;
    c.built = want;
    c.builtScale = scale;
    c.shapeTried = true;
    c.shape.reset();
    c.mesh.reset();
    c.meshVertices.clear();
    c.meshIndices.clear();
    const bool hull = want.kind == ColliderShape::Kind::Mesh && (want.convex || c.body);
    std::string problem = shapeProblem(want, scale);
    if (problem.empty() && want.kind == ColliderShape::Kind::Mesh && !hull) problem = triangleProblem(want);
    if (!problem.empty()) {
        logError("{} {}; it is left out of the physics world{}", c.collider->describe(), problem,
                 c.body ? " and its body stays static" : "");
        return false;
    }
    const glm::vec3 a = glm::abs(scale);
    c.offset = want.center * scale;
    switch (want.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 size = want.size * a;
            c.shape = std::make_unique<btBoxShape>(toBullet(size * 0.5f));
            c.volume = size.x * size.y * size.z;
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = want.radius * maxOf(a);
            c.shape = std::make_unique<btSphereShape>(r);
            c.volume = 4.18879f * r * r * r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = want.direction;
            const float r = want.radius * std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            const float length = std::max(0.0f, want.height * a[axis] - 2.0f * r);
            if (axis == 0) c.shape = std::make_unique<btCapsuleShapeX>(r, length);
            else if (axis == 1) c.shape = std::make_unique<btCapsuleShape>(r, length);
            else c.shape = std::make_unique<btCapsuleShapeZ>(r, length);
            c.volume = 3.14159265f * r * r * length + 4.18879f * r * r * r;
            break;
        }
        case ColliderShape::Kind::Mesh: {
            if (!want.convex && c.body)
                logWarning("{} is on a rigid body, so it collides as the convex hull of its vertices", c.collider->describe());
            c.meshVertices.reserve(want.vertexCount * 3);
            for (const glm::vec3& v : *want.vertices) {
                const glm::vec3 p = v * scale;
                c.meshVertices.insert(c.meshVertices.end(), {p.x, p.y, p.z});
            }
            if (hull) {
                auto shape = std::make_unique<btConvexHullShape>(c.meshVertices.data(), static_cast<int>(want.vertexCount),
                                                                 static_cast<int>(3 * sizeof(btScalar)));
                shape->setMargin(kHullMargin);
                c.shape = std::move(shape);
            } else {
                c.meshIndices = *want.triangles;
                c.mesh = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                    static_cast<int>(want.vertexCount), c.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
                c.shape = std::make_unique<btBvhTriangleMeshShape>(c.mesh.get(), true);
            }
            btVector3 lo, hi;
            c.shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 extent = hi - lo;
            c.volume = extent.x() * extent.y() * extent.z();
            break;
        }
        case ColliderShape::Kind::None: break;
    }
    return c.shape != nullptr;
}

void PhysicsWorld::placeStatic(ColliderRecord& c) {
    if (!ensureShape(c)) return;
    c.layer = layerOf(c.collider->gameObject());
    c.version = c.collider->transform().version();
    makeOwnObject(c);
    ++stillVersion_;
}

void PhysicsWorld::makeOwnObject(ColliderRecord& c) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape.get());
    object->setUserPointer(&c.link);
    object->setFriction(kFriction);
    int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setWorldTransform(worldPose(c));
    // Static objects sleep: the world never updates them unless code moves them. A trigger that
    // rides on a body is moved every step.
    object->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.object = std::move(object);
    world_.addCollisionObject(c.object.get());
}

void PhysicsWorld::removeOwnObject(ColliderRecord& c) {
    if (!c.object) return;
    world_.removeCollisionObject(c.object.get());
    c.object.reset();
    if (!c.body) ++stillVersion_;
}

void PhysicsWorld::rebuildBody(BodyRecord& b) {
    b.rebuild = false;
    btRigidBody& body = *b.body;
    if (b.inWorld) world_.removeRigidBody(&body);
    b.inWorld = false;
    for (ColliderRecord* t : b.triggers) removeOwnObject(*t);
    b.children.clear();
    b.triggers.clear();
    b.badCollider = false;
    const Transform& t = b.rigidbody->transform();
    for (auto& c : colliders_) {
        if (c->body != &b) continue;
        if (!ensureShape(*c)) {
            b.badCollider = true;
            continue;
        }
        c->layer = layerOf(c->collider->gameObject());
        c->version = c->collider->transform().version();
        c->local = localPose(*c);
        if (c->builtTrigger) {
            c->childIndex = -1;
            b.triggers.push_back(c.get());
        } else {
            c->childIndex = static_cast<int>(b.children.size());
            b.children.push_back(c.get());
        }
    }
    const Rigidbody& rb = *b.rigidbody;
    b.centerOfMass = rb.hasCustomCenter_ ? rb.customCenter_ : autoCenterOfMass(b);
    auto compound = std::make_unique<btCompoundShape>(false);
    for (ColliderRecord* c : b.children) compound->addChildShape(shifted(-b.centerOfMass) * c->local, c->shape.get());
    body.setCollisionShape(compound.get());
    b.compound = std::move(compound);
    const btTransform pose = transformPose(b);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.version = t.version();
    b.applied = false;
    applyBodySettings(b);
    world_.addRigidBody(&body);
    b.inWorld = true;
    for (ColliderRecord* trigger : b.triggers) makeOwnObject(*trigger);
}

glm::vec3 PhysicsWorld::autoCenterOfMass(const BodyRecord& b) const {
    glm::vec3 sum{0.0f};
    float volume = 0.0f;
    for (const ColliderRecord* c : b.children) {
        sum += toGlm(c->local.getOrigin()) * c->volume;
        volume += c->volume;
    }
    return volume > 0 ? sum / volume : glm::vec3(0.0f);
}

// ---------------------------------------------------------------- body settings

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
    if (readd) world_.addRigidBody(b.body.get());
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
        // Facing straight up or down the angles are undefined: hold the body's own axes instead.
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
    if (b.inWorld) world_.updateSingleAabb(&body);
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

void PhysicsWorld::syncPoses() {
    for (auto& b : bodies_) syncBody(*b);
    for (auto& c : colliders_) syncCollider(*c);
    syncReparented();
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
    btRigidBody& body = *b.body;
    body.setWorldTransform(pose);
    // A kinematic body keeps its previous pose here, so the step gives it the velocity of the move
    // and it pushes what it meets; a dynamic body is teleported.
    if (!b.kinematic) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    if (b.inWorld) world_.updateSingleAabb(&body);
    followBody(b);
}

void PhysicsWorld::followBody(BodyRecord& b) {
    for (ColliderRecord* t : b.triggers) {
        if (!t->object) continue;
        t->object->setWorldTransform(worldPose(*t));
        world_.updateSingleAabb(t->object.get());
    }
}

void PhysicsWorld::syncCollider(ColliderRecord& c) {
    if (!c.placed) return;
    const Transform& t = c.collider->transform();
    const bool moved = t.version() != c.version;
    bool reshape = c.collider->shape() != c.built || c.collider->isTrigger != c.builtTrigger;
    if (moved && !reshape) reshape = t.lossyScale() != c.builtScale;
    if (reshape) {
        if (c.body) {
            rebuildBody(*c.body);
        } else {
            removeOwnObject(c);
            placeStatic(c);
        }
        return;
    }
    const int layer = layerOf(c.collider->gameObject());
    if (layer != c.layer) {
        c.layer = layer;
        if (c.object) world_.refreshBroadphaseProxy(c.object.get());
        if (!c.body) ++stillVersion_;
    }
    if (!moved) return;
    if (bodyFor(c.collider->gameObject()) != c.body) {
        structureDirty_ = true;
        return;
    }
    c.version = t.version();
    if (!c.body) {
        if (!c.object) return;
        c.object->setWorldTransform(worldPose(c));
        world_.updateSingleAabb(c.object.get());
        ++stillVersion_;
        return;
    }
    const btTransform local = localPose(c);
    if (samePose(local, c.local)) return;
    c.local = local;
    if (c.object) {
        c.object->setWorldTransform(worldPose(c));
        world_.updateSingleAabb(c.object.get());
        return;
    }
    if (c.childIndex < 0) return;
    c.body->compound->updateChildTransform(c.childIndex, shifted(-c.body->centerOfMass) * local, true);
    if (c.body->inWorld) world_.updateSingleAabb(c.body->body.get());
}

void PhysicsWorld::writeBack(BodyRecord& b) {
    const btTransform pose = objectPose(b);
    Transform& t = b.rigidbody->transform();
    t.setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
    b.version = t.version();
    followBody(b);
}

// ---------------------------------------------------------------- step

void PhysicsWorld::step(float dt) {
    prepare();
    for (auto& b : bodies_) {
        // A kinematic body moves by the pose it was given for this step.
        const btRigidBody& body = *b->body;
        b->velocityBeforeStep =
            b->kinematic ? toGlm(body.getWorldTransform().getOrigin() - body.getInterpolationWorldTransform().getOrigin()) / dt
                         : toGlm(body.getLinearVelocity());
    }
    stepWheels(dt);
    for (auto& b : bodies_) {
        if (b->kinematic || !b->body->isActive()) continue;
        b->heldAngles = Rotation::eulerAngles(toGlm(b->body->getWorldTransform().getRotation()));
        const Rigidbody& rb = *b->rigidbody;
        b->body->setLinearVelocity(b->body->getLinearVelocity() / (1.0f + std::max(0.0f, rb.drag) * dt));
        b->body->setAngularVelocity(b->body->getAngularVelocity() / (1.0f + std::max(0.0f, rb.angularDrag) * dt));
        limitSpin(*b);
        holdFrozenRotation(*b);
    }
    world_.stepSimulation(dt, 0, dt);
    for (BodyRecord* b : writeOrder_) {
        if (b->kinematic || !b->body->isActive()) continue;
        limitSpin(*b);
        restoreFrozenAngles(*b);
        holdFrozenRotation(*b);
        writeBack(*b);
    }
    tracker_.update(gatherTouches());
}

void PhysicsWorld::limitSpin(BodyRecord& b) {
    const float most = std::max(0.0f, b.rigidbody->maxAngularVelocity);
    const btVector3 spin = b.body->getAngularVelocity();
    const float rate = spin.length();
    if (rate > most) b.body->setAngularVelocity(spin * (most / rate));
}

void PhysicsWorld::stepWheels(float dt) {
    for (WheelGroup& g : wheelGroups_) {
        BodyRecord& b = *g.body;
        const auto valid = std::count_if(g.wheels.begin(), g.wheels.end(), [](const WheelCollider* w) { return w->valid(); });
        const float sprungMass = valid > 0 ? b.mass / static_cast<float>(valid) : 0.0f;
        for (WheelCollider* w : g.wheels) w->beginStep(*this, b, sprungMass, dt, !b.kinematic);
        for (WheelCollider* w : g.wheels) w->applySuspension(dt);
        for (int pass = 0; pass < kFrictionPasses; ++pass)
            for (WheelCollider* w : g.wheels) w->solveFriction();
        for (WheelCollider* w : g.wheels) w->endStep(dt);
    }
}

ContactSide PhysicsWorld::sideOf(const ColliderRecord& c) const {
    ContactSide s;
    s.collider = std::static_pointer_cast<Collider>(c.collider->shared_from_this());
    GameObject& go = c.collider->gameObject();
    s.colliderObject = &go;
    s.root = std::static_pointer_cast<GameObject>(go.transform().root()->gameObject().shared_from_this());
    if (c.body) {
        s.bodyObject = &c.body->rigidbody->gameObject();
        s.rigidbody = refOf(c.body->rigidbody);
        s.velocity = c.body->velocityBeforeStep;
    }
    return s;
}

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
            const bool swap = c0->collider->instanceId() > c1->collider->instanceId();
            ColliderRecord* a = swap ? c1 : c0;
            ColliderRecord* b = swap ? c0 : c1;
            auto touch = std::find_if(touches.begin(), touches.end(), [&](const TouchingPair& t) {
                return t.a.collider.get() == a->collider && t.b.collider.get() == b->collider;
            });
            if (touch == touches.end()) {
                touch = touches.insert(touches.end(), TouchingPair{sideOf(*a), sideOf(*b), a->builtTrigger || b->builtTrigger, {}});
            }
            if (touch->trigger) continue;
            ContactPoint cp;
            cp.point = toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            cp.normal = toGlm(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            cp.separation = p.getDistance();
            touch->points.push_back(cp);
        }
    }
    return touches;
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::castRay(glm::vec3 origin, glm::vec3 direction, float distance, const QueryFilter& filter,
                           RayResult& out) const {
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + direction * distance);
    RayCallback cb(*this, filter, from, to, false);
    world_.rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    out = cb.hits.front();
    out.distance *= distance;
    return true;
}

template <class Callback>
void PhysicsWorld::rayThroughBodies(const btVector3& from, const btVector3& to, Callback& cb) const {
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    const btVector3 low(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::min(from.z(), to.z()));
    const btVector3 high(std::max(from.x(), to.x()), std::max(from.y(), to.y()), std::max(from.z(), to.z()));
    auto test = [&](const btCollisionObject& object) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (!proxy || !TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) return;
        btScalar along = 1;
        btVector3 normal;
        if (!btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, along, normal)) return;
        if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return;
        btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                        object.getWorldTransform(), cb);
    };
    for (const auto& b : bodies_) {
        if (b->inWorld) test(*b->body);
        for (const ColliderRecord* t : b->triggers)
            if (t->object) test(*t->object);
    }
}

std::vector<PhysicsWorld::RayResult> PhysicsWorld::castRayAll(glm::vec3 origin, glm::vec3 direction, float distance,
                                                              const QueryFilter& filter) const {
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + direction * distance);
    RayCallback cb(*this, filter, from, to, true);
    if (filter.bodies == QueryFilter::Bodies::Moving) rayThroughBodies(from, to, cb);
    else world_.rayTest(from, to, cb);
    std::vector<RayResult> out;
    for (RayResult hit : cb.hits) {
        hit.distance *= distance;
        auto same = std::find_if(out.begin(), out.end(), [&](const RayResult& o) { return o.collider == hit.collider; });
        if (same == out.end()) out.push_back(hit);
        else if (hit.distance < same->distance) *same = hit;
    }
    std::stable_sort(out.begin(), out.end(), [](const RayResult& a, const RayResult& b) { return a.distance < b.distance; });
    return out;
}

bool PhysicsWorld::castSphere(glm::vec3 origin, float radius, glm::vec3 direction, float distance,
                              const QueryFilter& filter, RayResult& out) const {
    btSphereShape sphere(radius);
    const btTransform from = shifted(origin);
    const btTransform to = shifted(origin + direction * distance);
    SweepCallback cb(*this, filter);
    world_.convexSweepTest(&sphere, from, to, cb);
    if (cb.hits.empty()) return false;
    out = cb.hits.front();
    out.distance *= distance;
    return true;
}

std::vector<ColliderRecord*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, const QueryFilter& filter) {
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(shifted(center));
    OverlapCallback cb(*this, filter, &query);
    world_.contactTest(&query, cb);
    return cb.found;
}

}  // namespace engine
