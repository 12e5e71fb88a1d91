/*
 * Answers ray, sphere and layer queries by passing them to the current scene's physics world. A
 * directional query goes through queryWorld(), which checks and normalises its input and prepares
 * the world, then through filterOf(), and hitOf() turns the world's result into the public
 * RaycastHit. The variants for moving and still colliders differ just in the body group they set
 * on the filter, and share rayAmong() and firstAmong(). Without a running world the queries report
 * no hit or a default value.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Upper limit for a query's distance, in world units; kInfinity (1e30) is cut down to this.
constexpr float kLongestRay = 100000.0f;

// The world ready for a query along a usable direction, or null.
PhysicsWorld* queryWorld(glm::vec3& direction, float& distance) {
    // Both arguments are changed in place, so callers pass their own copies. A direction of (0, 0,
    // 5) with distance 1e30 comes out as (0, 0, 1) and 100000.
    const float length = glm::length(direction);
    // The comparisons are negated so that NaN fails them too. A zero or overflowing length is
    // refused because dividing by it gives no usable direction; a distance of zero is accepted.
    if (!(length > 0.0f) || !std::isfinite(length) || !(distance >= 0.0f)) return nullptr;
    direction /= length;
    distance = std::min(distance, kLongestRay);
    PhysicsWorld* world = PhysicsModule::currentWorld();
    // Has to come before the cast, so callers can use the returned world at once.
    if (world) world->prepareQuery();
    return world;
}

PhysicsWorld::QueryFilter filterOf(const PhysicsWorld& world, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld::QueryFilter f;
    f.layerMask = layerMask;
    // The world settles UseGlobal into a plain yes or no here. The filter's bodies and accept keep
    // their defaults unless the caller sets them.
    f.triggers = world.hitsTriggers(triggers);
    return f;
}

// Reads through r.collider without a test, so call it only with the result of a cast that reported
// a hit.
RaycastHit hitOf(const PhysicsWorld::RayResult& r) {
    RaycastHit h;
    h.point = r.point;
    h.normal = r.normal;
    h.distance = r.distance;
    h.collider = refOf(r.collider->collider);
    h.gameObject = refOf(&r.collider->collider->gameObject());
    // A collider without a body leaves the rigidbody handle empty, which is how callers recognise
    // a static one.
    if (r.collider->body) h.rigidbody = refOf(r.collider->body->rigidbody);
    return h;
}

}  // namespace

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = queryWorld(direction, maxDistance);
    PhysicsWorld::RayResult r;
    // The world test comes first because filterOf() needs a real world. On a miss the caller's hit
    // keeps its old contents.
    if (!world || !world->castRay(origin, direction, maxDistance, filterOf(*world, layerMask, triggers), r)) return false;
    hit = hitOf(r);
    return true;
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    // The RaycastHit argument selects the overload above, so this does not call itself.
    return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

namespace {

// Collects the hits in the order castRayAll() gives them. Unusable input, such as a zero
// direction, gives an empty list just as a miss does.
std::vector<RaycastHit> rayAmong(PhysicsWorld::QueryFilter::Bodies bodies, glm::vec3 origin, glm::vec3 direction,
                                 float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    PhysicsWorld* world = queryWorld(direction, maxDistance);
    if (!world) return out;
    PhysicsWorld::QueryFilter filter = filterOf(*world, layerMask, triggers);
    filter.bodies = bodies;
    for (const auto& r : world->castRayAll(origin, direction, maxDistance, filter)) out.push_back(hitOf(r));
    return out;
}

// The firstAmong() overload that does the cast; the two below call it and differ in what they copy
// out of the result. The type of the argument after direction picks between them.
bool firstAmong(PhysicsWorld::QueryFilter::Bodies bodies, glm::vec3 origin, glm::vec3 direction,
                PhysicsWorld::RayResult& r, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                const Physics::HitFilter& accept) {
    PhysicsWorld* world = queryWorld(direction, maxDistance);
    if (!world) return false;
    PhysicsWorld::QueryFilter filter = filterOf(*world, layerMask, triggers);
    filter.bodies = bodies;
    // The filter holds just a pointer to the caller's function, which outlives this call. An empty
    // std::function becomes null, since calling one would throw.
    filter.accept = accept ? &accept : nullptr;
    return world->castRay(origin, direction, maxDistance, filter, r);
}

bool firstAmong(PhysicsWorld::QueryFilter::Bodies bodies, glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                float maxDistance, int layerMask, QueryTriggerInteraction triggers, const Physics::HitFilter& accept) {
    // Starts as a local so that hit is written only when something was found.
    PhysicsWorld::RayResult r;
    if (!firstAmong(bodies, origin, direction, r, maxDistance, layerMask, triggers, accept)) return false;
    hit = hitOf(r);
    return true;
}

// Without the handles of a whole hit, which cost a count change each on every look-ahead.
bool firstAmong(PhysicsWorld::QueryFilter::Bodies bodies, glm::vec3 origin, glm::vec3 direction, float& distance,
                float maxDistance, int layerMask, QueryTriggerInteraction triggers, const Physics::HitFilter& accept) {
    PhysicsWorld::RayResult r;
    if (!firstAmong(bodies, origin, direction, r, maxDistance, layerMask, triggers, accept)) return false;
    // Measured along the normalised direction, so it is a length in world units and not a multiple
    // of the vector passed in. A miss leaves the caller's value as it was.
    distance = r.distance;
    return true;
}

}  // namespace

// The one list query that takes colliders with and without a rigid body together.
std::vector<RaycastHit> Physics::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return rayAmong(PhysicsWorld::QueryFilter::Bodies::Any, origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAllMoving(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    return rayAmong(PhysicsWorld::QueryFilter::Bodies::Moving, origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAllStill(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    return rayAmong(PhysicsWorld::QueryFilter::Bodies::Still, origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::raycastMoving(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers, const HitFilter& accept) {
    return firstAmong(PhysicsWorld::QueryFilter::Bodies::Moving, origin, direction, hit, maxDistance, layerMask, triggers,
                      accept);
}

bool Physics::raycastStill(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, const HitFilter& accept) {
    return firstAmong(PhysicsWorld::QueryFilter::Bodies::Still, origin, direction, hit, maxDistance, layerMask, triggers,
                      accept);
}

bool Physics::raycastMoving(glm::vec3 origin, glm::vec3 direction, float& distance, float maxDistance, int layerMask,
                            QueryTriggerInteraction triggers, const HitFilter& accept) {
    return firstAmong(PhysicsWorld::QueryFilter::Bodies::Moving, origin, direction, distance, maxDistance, layerMask,
                      triggers, accept);
}

bool Physics::raycastStill(glm::vec3 origin, glm::vec3 direction, float& distance, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, const HitFilter& accept) {
    return firstAmong(PhysicsWorld::QueryFilter::Bodies::Still, origin, direction, distance, maxDistance, layerMask,
                      triggers, accept);
}

// Prepares the world as a cast does before reading the number, so it can be compared with one
// stored beside kept raycastAllStill() results. Gives 0 when there is no world.
unsigned Physics::stillVersion() {
    PhysicsWorld* world = PhysicsModule::currentWorld();
    if (!world) return 0;
    world->prepareQuery();
    return world->stillVersion();
}

bool Physics::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    // Refuses zero, negative and NaN radii before any world is looked up.
    if (!(radius > 0.0f)) return false;
    PhysicsWorld* world = queryWorld(direction, maxDistance);
    PhysicsWorld::RayResult r;
    if (!world || !world->castSphere(origin, radius, direction, maxDistance, filterOf(*world, layerMask, triggers), r))
        return false;
    hit = hitOf(r);
    return true;
}

// There is no direction to normalise or distance to limit, so this finds and prepares the world
// itself instead of using queryWorld().
std::vector<Ref<Collider>> Physics::overlapSphere(glm::vec3 center, float radius, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    std::vector<Ref<Collider>> out;
    if (!(radius > 0.0f)) return out;
    PhysicsWorld* world = PhysicsModule::currentWorld();
    if (!world) return out;
    world->prepareQuery();
    for (ColliderRecord* c : world->overlapSphere(center, radius, filterOf(*world, layerMask, triggers)))
        out.push_back(refOf(c->collider));
    return out;
}

// Without a current world the call does nothing and the setting is not remembered for a later one.
void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = PhysicsModule::currentWorld()) world->setIgnoreLayerCollision(layerA, layerB, ignore);
}

// This reads a setting, not collider positions, so the world is not prepared first. Without a
// world no layers count as ignored.
bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = PhysicsModule::currentWorld();
    return world && world->ignoresLayerCollision(layerA, layerB);
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* world = PhysicsModule::currentWorld();
    // Falls back to ordinary earth gravity, 9.81 down the y axis, so callers get a usable vector
    // even without a world.
    return world ? world->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

}  // namespace engine
