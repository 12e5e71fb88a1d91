#pragma once
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// Whether a query sees trigger colliders; UseGlobal follows the scene's "queriesHitTriggers"
// setting (off unless the scene turns it on).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    // The collider's own object.
    Ref<GameObject> gameObject;
    // The body the collider moves with; empty for a static collider.
    Ref<Rigidbody> rigidbody;
};

// Queries against the current scene's colliders, and its layer collision matrix. A layer mask has
// bit n set for layer n. Rays start outside what they hit (a ray from inside a collider misses it);
// an infinite distance is taken as 100 km.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = 1e30f;

    // The closest hit along the ray.
    static bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, once each, nearest first.
    static std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // raycastAll among the colliders that move with a rigid body (kinematic ones too), or among
    // those without one. What the second finds stays true until stillVersion() changes, so a
    // caller can keep it rather than cast through the whole still town every step.
    static std::vector<RaycastHit> raycastAllMoving(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                                    int layerMask = kDefaultRaycastLayers,
                                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> raycastAllStill(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                                   int layerMask = kDefaultRaycastLayers,
                                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Which colliders a look-ahead may stop at, by their objects: a car passes over the street and
    // through its own parts.
    using HitFilter = std::function<bool(const GameObject&)>;
    // The nearest hit among the colliders that move with a rigid body, or among those without one,
    // skipping colliders whose object `accept` refuses: the first of raycastAllMoving (or
    // raycastAllStill) that `accept` takes, without gathering the rest.
    static bool raycastMoving(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, const HitFilter& accept);
    static bool raycastStill(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers, const HitFilter& accept);
    // The same giving only the hit's distance, for a look-ahead cast every step that needs nothing else.
    static bool raycastMoving(glm::vec3 origin, glm::vec3 direction, float& distance, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers, const HitFilter& accept);
    static bool raycastStill(glm::vec3 origin, glm::vec3 direction, float& distance, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers, const HitFilter& accept);
    // Changes whenever a collider without a rigid body is placed, moved, changes layer or leaves.
    static unsigned stillVersion();
    // The first collider a sphere of `radius` swept along the ray touches.
    static bool sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere.
    static std::vector<Ref<Collider>> overlapSphere(glm::vec3 center, float radius, int layerMask = kAllLayers,
                                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The collision matrix: layers that ignore each other neither collide nor report contacts.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
    static glm::vec3 gravity();
};

}  // namespace engine
