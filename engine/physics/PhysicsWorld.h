#pragma once
// The Bullet side of the physics module; physics sources only, since it pulls in Bullet.
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class WheelCollider;
struct BodyRecord;
struct ColliderRecord;

// What a Bullet object stands for (its user pointer): a body's compound (collider null; the
// compound's child index names the collider) or one collider's own object.
struct ObjectLink {
    BodyRecord* body = nullptr;
    ColliderRecord* collider = nullptr;
};

// A collider as the world has placed it.
struct ColliderRecord {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's own, kept as the key of its move watch
    BodyRecord* body = nullptr;  // the body it moves with; null when static
    bool placed = false;
    // What the shape was made from; a failed attempt leaves `shape` empty until these change.
    ColliderShape built;
    glm::vec3 builtScale{0.0f};
    bool builtTrigger = false;
    bool shapeTried = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    glm::vec3 offset{0.0f};  // the centre, scaled
    float volume = 0.0f;
    // Its own Bullet object: a static collider, or a trigger (which follows its body, if any).
    std::unique_ptr<btCollisionObject> object;
    ObjectLink link;
    btTransform local = btTransform::getIdentity();  // pose in its body's object frame
    btDbvtNode* movingLeaf = nullptr;  // a trigger riding on a body, in the tree of moving objects
    int childIndex = -1;
    unsigned version = ~0u;
    int layer = 0;
    bool moved = false;  // listed as moved for the step being prepared
};

// A rigid body as the world has placed it. The Bullet body's frame is the centre of mass.
struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    const Transform* transform = nullptr;  // the body's own, kept as the key of its move watch
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> children;
    std::vector<ColliderRecord*> triggers;
    ObjectLink link;
    btDbvtNode* movingLeaf = nullptr;  // in the tree of moving objects while in the world
    glm::vec3 centerOfMass{0.0f};
    unsigned version = ~0u;
    int depth = 0;
    bool rebuild = true;
    bool inWorld = false;
    bool badCollider = false;
    // The component's settings as applied to Bullet.
    bool applied = false;
    float mass = 0.0f;
    bool kinematic = false;  // kinematic, or held still after bad input
    bool held = false;
    bool massReported = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool useGravity = true;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    int layer = 0;
    glm::vec3 velocityBeforeStep{0.0f};
    glm::vec3 heldAngles{0.0f};  // Euler angles before the step, for the frozen ones
};

// What the world has placed on one transform, for re-reading it when the transform moves; the
// transform holds a pointer to it while it is watched.
struct MoveWatch {
    const PhysicsWorld* world = nullptr;
    Transform* transform = nullptr;
    BodyRecord* body = nullptr;
    std::vector<ColliderRecord*> colliders;
};

class PhysicsWorld {
public:
    struct QueryFilter {
        // Colliders of rigid bodies (kinematic ones too), those without one, or both.
        enum class Bodies { Any, Moving, Still };
        int layerMask = Physics::kAllLayers;
        bool triggers = false;
        const BodyRecord* ignoreBody = nullptr;
        Bodies bodies = Bodies::Any;
        // Colliders whose object this refuses are passed through.
        const Physics::HitFilter* accept = nullptr;
    };
    struct RayResult {
        ColliderRecord* collider = nullptr;
        const btCollisionObject* object = nullptr;
        float distance = 0.0f;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
    };

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void applySceneSettings(const nlohmann::json& settings);
    void step(float dt);

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);
    void addWheel(WheelCollider& wheel);
    void removeWheel(WheelCollider& wheel);

    // Brings Bullet up to date with the components and transforms, before a step.
    void prepare();
    // The same before a query, re-reading the poses of only the transforms that moved since the
    // last query or step: the town's hundreds of still colliders would otherwise be re-read for
    // every ray. Settings and shapes changed without a move reach Bullet at the next step.
    void prepareQuery();
    // Places colliders added, removed or moved between bodies since the last call.
    void syncStructure();
    // Enough for one body's calls: which colliders belong to which body, and the body's settings.
    void prepareBody(const Rigidbody& rigidbody);
    void moveCenterOfMass(BodyRecord& body, glm::vec3 local);
    glm::vec3 autoCenterOfMass(const BodyRecord& body) const;
    // Takes the frozen Euler rates out of the angular velocity.
    void holdFrozenRotation(BodyRecord& body);

    bool castRay(glm::vec3 origin, glm::vec3 direction, float distance, const QueryFilter& filter, RayResult& out) const;
    std::vector<RayResult> castRayAll(glm::vec3 origin, glm::vec3 direction, float distance,
                                      const QueryFilter& filter) const;
    bool castSphere(glm::vec3 origin, float radius, glm::vec3 direction, float distance, const QueryFilter& filter,
                    RayResult& out) const;
    std::vector<ColliderRecord*> overlapSphere(glm::vec3 center, float radius, const QueryFilter& filter);
    // Changes whenever a collider without a body is placed, moved, changes layer or leaves.
    unsigned stillVersion() const { return stillVersion_; }

    bool hitsTriggers(QueryTriggerInteraction q) const;
    void setIgnoreLayerCollision(int a, int b, bool ignore);
    bool ignoresLayerCollision(int a, int b) const;
    // Layers that collide with `layer`, as a mask.
    int collidingLayers(int layer) const;
    // Whether two Bullet objects may touch: not one body, layers that collide, and for a trigger
    // pair at least one rigid body, for a solid pair at least one dynamic body.
    bool mayTouch(const ObjectLink& a, const ObjectLink& b) const;
    bool accepts(const ObjectLink& link, const QueryFilter& filter) const;
    bool accepts(const ColliderRecord& collider, const QueryFilter& filter) const;
    static ColliderRecord* colliderAt(const ObjectLink& link, int childIndex);
    glm::vec3 gravity() const { return toGlm(world_.getGravity()); }

private:
    struct PairFilter : btOverlapFilterCallback {
        const PhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };
    struct WheelGroup {
        BodyRecord* body = nullptr;
        std::vector<WheelCollider*> wheels;
    };

    // A ray against the bodies only, through a tree of their bounds: the town's still colliders
    // are never walked, and a car's look-ahead costs the same at any number of cars.
    template <class Callback>
    void rayThroughBodies(const btVector3& from, const btVector3& to, Callback& cb) const;
    // The tree of moving objects (bodies and the triggers riding on them) follows their bounds.
    void trackMoving(btCollisionObject& object, btDbvtNode*& leaf);
    void untrackMoving(btDbvtNode*& leaf);
    void refreshMoving(const btCollisionObject& object);
    void updateBounds(btCollisionObject& object);
    void refreshMovingAll();
    void syncBody(BodyRecord& b);
    void syncCollider(ColliderRecord& c);
    bool syncColliderFields(ColliderRecord& c);
    void reshape(ColliderRecord& c);
    void applyBodySettings(BodyRecord& b);
    void configureMass(BodyRecord& b);
    void configureDetection(BodyRecord& b);
    void rebuildBody(BodyRecord& b);
    void placeStatic(ColliderRecord& c);
    void unplace(ColliderRecord& c);
    void makeOwnObject(ColliderRecord& c);
    void removeOwnObject(ColliderRecord& c);
    void moveOwnObject(ColliderRecord& c);
    void withdraw(BodyRecord& b);
    bool ensureShape(ColliderRecord& c);
    void followBody(BodyRecord& b);
    void restoreFrozenAngles(BodyRecord& b);
    void writeBack(BodyRecord& b);
    bool blewUp(const BodyRecord& b) const;
    void recoverFromBlowUp(BodyRecord& b);
    void limitSpin(BodyRecord& b);
    void syncMoved();
    // This world's note on a listed transform, or null (destroyed since, or another world's).
    const MoveWatch* watchOf(const Transform* t) const;
    void syncReparented();
    void watch(Transform& t, BodyRecord* body, ColliderRecord* collider);
    void unwatch(const Transform* t, const BodyRecord* body, const ColliderRecord* collider);
    void stepWheels(float dt);
    void groupWheels();
    void refilterAll();
    void setIgnore(int a, int b, bool ignore);
    std::vector<TouchingPair> gatherTouches() const;
    ContactSide sideOf(const ColliderRecord& c) const;
    BodyRecord* bodyFor(const GameObject& go) const;
    btTransform objectPose(const BodyRecord& b) const;
    btTransform transformPose(const BodyRecord& b) const;
    btTransform worldPose(const ColliderRecord& c) const;
    btTransform localPose(const ColliderRecord& c) const;

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    PairFilter filter_;
    btDiscreteDynamicsWorld world_;
    btDbvt moving_;
    mutable btAlignedObjectArray<const btDbvtNode*> movingStack_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<BodyRecord*> writeOrder_;  // parents before children
    std::unordered_map<const GameObject*, BodyRecord*> bodyByObject_;
    std::vector<WheelCollider*> wheels_;
    std::vector<WheelGroup> wheelGroups_;
    bool structureDirty_ = false;
    std::unordered_map<const Transform*, MoveWatch> watches_;
    std::vector<Transform*> moved_;
    std::array<std::uint32_t, 32> ignore_{};
    bool queriesHitTriggers_ = false;
    unsigned stillVersion_ = 0;
    ContactTracker tracker_;
};

}  // namespace engine
