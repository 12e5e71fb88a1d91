/*
 * Answers ray casts, sphere casts and sphere overlaps by handing Bullet a callback object that
 * filters what it meets and records hits. An object is first filtered as a whole through its link,
 * then each hit is traced to one collider and filtered again. Rays work out boxes themselves and
 * leave other shapes to Bullet, and rays that want moving bodies only walk the separate tree of
 * moving objects. Hits carry a fraction of the cast until the public methods scale it to a
 * distance. Nothing here syncs the world first, so transforms moved since the last sync are seen
 * at their old poses.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldParts.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A ray or sphere cast that keeps the closest accepted hit, or all of them.
template <class Base>
struct QueryCallback : Base {
    // World and filter are held by reference, so a callback must not outlive the query call that
    // made it.
    QueryCallback(const PhysicsWorld& w, const PhysicsWorld::QueryFilter& f) : world(w), filter(f) {}

    // The coarse pass, before any exact shape test. An object with no link is refused, and a body
    // with several colliders passes here as one, which is why accepted() filters again per
    // collider.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectLink* link = linkOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return link && world.accepts(*link, filter);
    }

    // The collider behind a hit, or null when the filter refuses it.
    ColliderRecord* accepted(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) const {
        // For a compound the index in info is the child's number, which picks the collider among
        // those of the body; without info, -1 is passed on.
        const ObjectLink* link = linkOf(object);
        ColliderRecord* c = link ? PhysicsWorld::colliderAt(*link, info ? info->m_triangleIndex : -1) : nullptr;
        return c && world.accepts(*c, filter) ? c : nullptr;
    }

    const PhysicsWorld& world;
    const PhysicsWorld::QueryFilter& filter;
    // The closest hit so far, or every hit for a ray that keeps them all.
    PhysicsWorld::RayResult nearest;
    bool hitSomething = false;
    std::vector<PhysicsWorld::RayResult> hits;
};

glm::dvec3 toDouble(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

struct RayCallback : QueryCallback<btCollisionWorld::RayResultCallback> {
    RayCallback(const PhysicsWorld& w, const PhysicsWorld::QueryFilter& f, btVector3 from, btVector3 to, bool keepAll)
        : QueryCallback(w, f), from(from), to(to), all(keepAll) {
        // Makes Bullet use its GJK cast for convex shapes in place of its default subsimplex one.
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
        // The box is tested and its hit recorded right here; the false that follows only keeps
        // Bullet from testing the same box again.
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            self->rayBox(*object, static_cast<const btBoxShape&>(*shape), object->getWorldTransform(), -1);
            return false;
        }
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return true;
        const auto& compound = static_cast<const btCompoundShape&>(*shape);
        // One child that is not a box sends the whole compound to Bullet, so no child is tested
        // twice. An empty compound falls through both loops and is skipped.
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
        // Slab test: each axis gives the stretch of the ray between two opposite faces, and the
        // ray hits where the three stretches overlap. With half size 1, start x -5 and a run of 10
        // along x, near is (-1 + 5) / 10 = 0.4 and far is 0.6, so the hit is at fraction 0.4.
        const glm::dvec3 half = toDouble(box.getHalfExtentsWithMargin());
        // In the box's own space and in double: a ray may run for kilometres or "forever".
        const glm::dvec3 start = toDouble(pose.invXform(from));
        const glm::dvec3 along = toDouble(pose.invXform(to)) - start;
        double enter = 0.0, exit = 1.0;
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to these faces would divide by zero. It misses when it starts outside
            // them, and otherwise this axis sets no limit.
            if (along[i] == 0.0) {
                if (std::abs(start[i]) > half[i]) return;
                continue;
            }
            double near = (-half[i] - start[i]) / along[i];
            double far = (half[i] - start[i]) / along[i];
            if (near > far) std::swap(near, far);
            // The equality lets a ray that starts exactly on a face and heads inward count as a
            // hit at 0, where enter alone would not grow past its starting value.
            if (near > enter || (axis < 0 && near == enter)) {
                enter = near;
                axis = i;
            }
            exit = std::min(exit, far);
            if (enter > exit) return;
        }
        // No axis means that the ray entered through no face: it began inside. The second test
        // drops boxes behind the closest hit so far, and on a tie the first one found stays.
        if (axis < 0 || enter >= m_closestHitFraction) return;
        btVector3 normal(0, 0, 0);
        // The normal faces back along the ray: moving towards +x, the ray enters by the -x face.
        normal[axis] = along[axis] > 0.0 ? -1 : 1;
        // Laid out as Bullet reports a compound's child, with the index in the triangle field, so
        // accepted() reads both kinds of hit alike.
        btCollisionWorld::LocalShapeInfo part{-1, child};
        btCollisionWorld::LocalRayResult hit(&object, child >= 0 ? &part : nullptr, pose.getBasis() * normal,
                                             static_cast<btScalar>(enter));
        addSingleResult(hit, true);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A refused hit returns the fraction unchanged, so the ray carries on to whatever lies
        // behind it.
        ColliderRecord* c = accepted(r.m_collisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        PhysicsWorld::RayResult hit{c, r.m_collisionObject, r.m_hitFraction, toGlm(from.lerp(to, r.m_hitFraction)),
                                    toGlm(n.normalized())};
        // Leaving the fraction alone keeps Bullet from cutting the ray short at this hit, so
        // farther ones are still reported.
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // From here on Bullet looks no farther than this hit, so a later accepted one is closer or
        // level and may simply overwrite nearest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        nearest = hit;
        hitSomething = true;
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
        // Shortens the sweep as the closest ray does, so the last hit accepted is the one to keep.
        m_closestHitFraction = r.m_hitFraction;
        nearest = {c, r.m_hitCollisionObject, r.m_hitFraction, toGlm(r.m_hitPointLocal), toGlm(n.normalized())};
        hitSomething = true;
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
        // A positive distance is a gap: the shapes are near each other but do not touch.
        if (cp.getDistance() > 0) return 0;
        // The query may come as either side of the pair, so both the other object and its child
        // index are picked by where it stands.
        const bool queryFirst = w0->getCollisionObject() == query;
        const btCollisionObject* other = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        btCollisionWorld::LocalShapeInfo info{-1, queryFirst ? index1 : index0};
        ColliderRecord* c = accepted(other, &info);
        // One collider can give many contact points but is listed once.
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }

    const btCollisionObject* query;
    std::vector<ColliderRecord*> found;
};

// Hands each leaf of a tree of collision objects to `test`.
template <class Test>
struct LeafVisitor : btDbvt::ICollide {
    explicit LeafVisitor(Test& t) : test(t) {}
    // The cast holds because trackMoving stores a btCollisionObject pointer in each leaf it
    // inserts.
    void Process(const btDbvtNode* leaf) override { test(*static_cast<const btCollisionObject*>(leaf->data)); }
    Test& test;
};

}  // namespace

bool PhysicsWorld::castRay(glm::vec3 origin, glm::vec3 direction, float distance, const QueryFilter& filter,
                           RayResult& out) const {
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + direction * distance);
    RayCallback cb(*this, filter, from, to, false);
    // The moving tree leaves out the still colliders, so such a ray does not walk the whole town.
    if (filter.bodies == QueryFilter::Bodies::Moving) rayThroughBodies(from, to, cb);
    else world_.rayTest(from, to, cb);
    if (!cb.hitSomething) return false;
    out = cb.nearest;
    // The field holds the hit fraction until now: 0.25 of a cast of 40 becomes 10. That is a true
    // length only for a direction of unit length.
    out.distance *= distance;
    return true;
}

// Goes from cheap to costly: tree leaves that meet the ray's box, the object's exact bounds
// against that box, the ray against those bounds, the filter, and last the shape itself.
template <class Callback>
void PhysicsWorld::rayThroughBodies(const btVector3& from, const btVector3& to, Callback& cb) const {
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    const btVector3 low(std::min(from.x(), to.x()), std::min(from.y(), to.y()), std::min(from.z(), to.z()));
    const btVector3 high(std::max(from.x(), to.x()), std::max(from.y(), to.y()), std::max(from.z(), to.z()));
    auto test = [&](const btCollisionObject& object) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        // Leaves are kept larger than the bounds they hold, so many that pass the tree fail here.
        if (!proxy || !TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) return;
        // Goes in as the farthest fraction to consider, here the whole ray, and comes out as the
        // entry point, which is not used.
        btScalar along = 1;
        btVector3 normal;
        if (!btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, along, normal)) return;
        // For boxes this call does the whole test and returns false, so the line below is reached
        // only by other shapes.
        if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return;
        btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                        object.getWorldTransform(), cb);
    };
    LeafVisitor<decltype(test)> leaves(test);
    // The traversal stack is a member kept between calls to spare allocations, so two such walks
    // must not run on one world at the same time.
    moving_.collideTVNoStackAlloc(moving_.m_root, btDbvtVolume::FromMM(low, high), movingStack_, leaves);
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
        // A ray can cross many triangles of one mesh; each collider keeps only its nearest hit.
        auto same = std::find_if(out.begin(), out.end(), [&](const RayResult& o) { return o.collider == hit.collider; });
        if (same == out.end()) out.push_back(hit);
        else if (hit.distance < same->distance) *same = hit;
    }
    // Hits come in tree order, not by distance. Stable, so equal distances keep the order in which
    // their colliders were first met.
    std::stable_sort(out.begin(), out.end(), [](const RayResult& a, const RayResult& b) { return a.distance < b.distance; });
    return out;
}

bool PhysicsWorld::castSphere(glm::vec3 origin, float radius, glm::vec3 direction, float distance,
                              const QueryFilter& filter, RayResult& out) const {
    btSphereShape sphere(radius);
    const btTransform from = shifted(origin);
    const btTransform to = shifted(origin + direction * distance);
    SweepCallback cb(*this, filter);
    // Unlike the rays, a sweep goes through the whole Bullet world whatever filter.bodies asks
    // for.
    world_.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hitSomething) return false;
    out = cb.nearest;
    out.distance *= distance;
    return true;
}

std::vector<ColliderRecord*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, const QueryFilter& filter) {
    btSphereShape sphere(radius);
    // A temporary object that is not added to the world; contactTest needs just its shape and
    // pose, and both live until the call returns.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(shifted(center));
    OverlapCallback cb(*this, filter, &query);
    world_.contactTest(&query, cb);
    return cb.found;
}

}  // namespace engine
