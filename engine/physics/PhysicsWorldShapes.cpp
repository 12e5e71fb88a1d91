/*
 * Builds Bullet shapes and objects from colliders and decides which body each collider belongs to.
 * syncStructure gives a collider to the nearest body at or above its object; one without a body
 * becomes a static object of its own. A body is rebuilt whole: its solid colliders become children
 * of one compound shape, while its triggers stay separate kinematic objects that ride along.
 * ensureShape makes or reuses the shape for both paths and logs bad parameters instead of passing
 * them to Bullet. stillVersion_ goes up whenever a bodiless collider's object comes or goes.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldParts.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bullet wraps a hull in its margin, so the hull collides this much outside its vertices.
constexpr float kHullMargin = 0.01f;
// Placing more still colliders than this at once rebuilds the broadphase tree.
constexpr int kRebalanceAfter = 32;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float maxOf(glm::vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// A root has depth 0, its child 1.
int depthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

std::string vec(glm::vec3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

// Bad shape parameters, in words; empty when the shape can be made.
std::string shapeProblem(const ColliderShape& s, glm::vec3 scale) {
    // Sizes ignore the sign of the scale, so a mirrored object still gets a proper shape.
    const glm::vec3 a = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 size = s.size * a;
            if (finite(size) && size.x > 0 && size.y > 0 && size.z > 0) return {};
            return "has size " + vec(s.size) + " at scale " + vec(scale) + ": every side must be above 0";
        }
        case ColliderShape::Kind::Sphere:
            // Spheres stay round under uneven scale by taking the largest axis: radius 0.5 at
            // scale (1, 3, 2) becomes 1.5. NaN fails the check too.
            if (std::isfinite(s.radius * maxOf(a)) && s.radius * maxOf(a) > 0) return {};
            return fmt::format("has radius {} at scale {}: it must be above 0", s.radius, vec(scale));
        case ColliderShape::Kind::Capsule: {
            if (s.direction < 0 || s.direction > 2) return fmt::format("has direction {}: it must be 0, 1 or 2", s.direction);
            // The modulo picks the two axes across the capsule: for direction 1 they are 2 and 0.
            // The larger of their scales widens the radius.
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
    // Bullet does not check indices, and one out of range would make it read past the vertices.
    for (int i : *s.triangles)
        if (i < 0 || static_cast<std::size_t>(i) >= s.vertexCount)
            return fmt::format("has triangle index {} but {} vertices", i, s.vertexCount);
    return {};
}

}  // namespace

// ---------------------------------------------------------------- structure

BodyRecord* PhysicsWorld::bodyFor(const GameObject& go) const {
    // Starts at the object itself, so its own body wins over one on a parent. Null means the
    // collider stands still in the world.
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const auto it = bodyByObject_.find(&t->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

void PhysicsWorld::prepareBody(const Rigidbody& rigidbody) {
    // Settings go on after the structure pass, so a body still waiting to be rebuilt has its shape
    // by then.
    syncStructure();
    if (rigidbody.record_) applyBodySettings(*rigidbody.record_);
}

void PhysicsWorld::syncStructure() {
    if (!structureDirty_) return;
    // Cleared before the work, so a change flagged during the pass is kept for the next one.
    structureDirty_ = false;
    int placedStill = 0;
    for (auto& c : colliders_) {
        BodyRecord* want = bodyFor(c->collider->gameObject());
        if (c->placed && c->body == want) continue;
        // Must come before the new body is set: unplace reads the old one from the record.
        if (c->placed) unplace(*c);
        c->body = want;
        c->link.body = want;
        c->placed = true;
        if (want) {
            // Only marked here, so a body that gains ten colliders in one pass is rebuilt once,
            // after the loop.
            want->rebuild = true;
        } else {
            placeStatic(*c);
            ++placedStill;
        }
    }
    // A town placed one collider at a time makes a lopsided tree that every ray then walks.
    if (placedStill > kRebalanceAfter) broadphase_.optimize();
    // Parents come before children, because moving a parent's transform carries its children along
    // and would undo a child's pose written earlier. Bodies of equal depth keep their order in
    // bodies_.
    writeOrder_.clear();
    for (auto& b : bodies_) {
        if (b->rebuild) rebuildBody(*b);
        b->depth = depthOf(b->rigidbody->transform());
        writeOrder_.push_back(b.get());
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
    groupWheels();
}

void PhysicsWorld::unplace(ColliderRecord& c) {
    // The object goes while c.body still stands, since removeOwnObject tells still colliders from
    // riding ones by it.
    removeOwnObject(c);
    BodyRecord* b = c.body;
    // Clears c.body first, so the rebuild below no longer picks this collider up.
    detach(c);
    if (!b) return;
    std::erase(b->children, &c);
    std::erase(b->triggers, &c);
    // The compound must not keep this collider's shape.
    rebuildBody(*b);
}

// ---------------------------------------------------------------- shapes

bool PhysicsWorld::ensureShape(ColliderRecord& c) {
    const ColliderShape want = c.collider->shape();
    const glm::vec3 scale = c.collider->transform().lossyScale();
    c.builtTrigger = c.collider->isTrigger;
    // A shape that failed is remembered like one that was made, so the same bad parameters are
    // logged once and not at every attempt.
    if (c.shapeTried && want == c.built && scale == c.builtScale) return c.shape != nullptr;
    c.built = want;
    c.builtScale = scale;
    c.shapeTried = true;
    // Freed from the outside in: a triangle shape points into the mesh, and the mesh points into
    // the two arrays.
    c.shape.reset();
    c.mesh.reset();
    c.meshVertices.clear();
    c.meshIndices.clear();
    // Bullet's triangle mesh shape is meant for objects that do not move, so a mesh on a body
    // becomes a hull.
    const bool hull = want.kind == ColliderShape::Kind::Mesh && (want.convex || c.body);
    std::string problem = shapeProblem(want, scale);
    // A hull is made from vertices alone, so its triangles are not checked.
    if (problem.empty() && want.kind == ColliderShape::Kind::Mesh && !hull) problem = triangleProblem(want);
    if (!problem.empty()) {
        logError("{} {}; it is left out of the physics world{}", c.collider->describe(), problem,
                 c.body ? " and its body stays static" : "");
        return false;
    }
    const glm::vec3 a = glm::abs(scale);
    // Keeps the sign, unlike the sizes: a center at x 1 under scale -2 lands at -2, on the
    // mirrored side.
    c.offset = want.center * scale;
    switch (want.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 size = want.size * a;
            // Bullet takes half sizes. The volume set in each case is the weight the collider has
            // in the automatic center of mass.
            c.shape = std::make_unique<btBoxShape>(toBullet(size * 0.5f));
            c.volume = size.x * size.y * size.z;
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const float r = want.radius * maxOf(a);
            c.shape = std::make_unique<btSphereShape>(r);
            // The factor is 4/3 of pi.
            c.volume = 4.18879f * r * r * r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = want.direction;
            const float r = want.radius * std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            // Bullet wants the distance between the centers of the end caps, not the full height:
            // height 2 with radius 0.5 gives 1. A capsule shorter than its two caps gets 0 and
            // becomes a sphere.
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
                // The scale is baked into the vertices with its sign, so the Bullet shape itself
                // needs no scaling.
                const glm::vec3 p = v * scale;
                c.meshVertices.insert(c.meshVertices.end(), {p.x, p.y, p.z});
            }
            if (hull) {
                auto shape = std::make_unique<btConvexHullShape>(c.meshVertices.data(), static_cast<int>(want.vertexCount),
                                                                 static_cast<int>(3 * sizeof(btScalar)));
                shape->setMargin(kHullMargin);
                c.shape = std::move(shape);
            } else {
                // Bullet's triangle array keeps pointers and copies nothing, so both arrays live
                // in the record and must not change while the shape exists.
                c.meshIndices = *want.triangles;
                c.mesh = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                    static_cast<int>(want.vertexCount), c.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
                c.shape = std::make_unique<btBvhTriangleMeshShape>(c.mesh.get(), true);
            }
            btVector3 lo, hi;
            // A mesh counts with the volume of its bounding box, a rough figure that also works
            // for meshes that are not closed.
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
    // Any earlier object of this collider must be gone by now, since a changed shape frees the old
    // one. On failure the collider stays marked as placed without an object, and is tried again
    // when its fields or scale change.
    if (!ensureShape(c)) return;
    c.layer = layerOf(c.collider->gameObject());
    c.version = c.collider->transform().version();
    makeOwnObject(c);
    ++stillVersion_;
}

void PhysicsWorld::makeOwnObject(ColliderRecord& c) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape.get());
    // linkOf reads this pointer back for queries, so the record must stay at its address as long
    // as the object exists.
    object->setUserPointer(&c.link);
    object->setFriction(kPhysicsFriction);
    // A collider with a body comes here only as a trigger; the body's solid ones live in its
    // compound.
    int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Overlaps are still found, but nothing is pushed.
    if (c.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setWorldTransform(worldPose(c));
    // Static objects sleep: the world never updates them unless code moves them. A trigger that
    // rides on a body is moved every step.
    object->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.object = std::move(object);
    world_.addCollisionObject(c.object.get());
    // Comes after the object is added, because trackMoving needs the broadphase proxy that adding
    // creates.
    if (c.body) trackMoving(*c.object, c.movingLeaf);
}

void PhysicsWorld::removeOwnObject(ColliderRecord& c) {
    if (!c.object) return;
    // The leaf points at the object, so it leaves the tree before the object is destroyed.
    untrackMoving(c.movingLeaf);
    world_.removeCollisionObject(c.object.get());
    c.object.reset();
    if (!c.body) ++stillVersion_;
}

// Takes the body and the triggers riding on it out of the Bullet world.
void PhysicsWorld::withdraw(BodyRecord& b) {
    untrackMoving(b.movingLeaf);
    // On a body's first build it is not in the world yet, and there is nothing to remove.
    if (b.inWorld) world_.removeRigidBody(b.body.get());
    b.inWorld = false;
    for (ColliderRecord* t : b.triggers) removeOwnObject(*t);
}

void PhysicsWorld::rebuildBody(BodyRecord& b) {
    b.rebuild = false;
    // The body leaves the world before its shape changes, so Bullet drops the bounds and contacts
    // it holds for the old one.
    withdraw(b);
    btRigidBody& body = *b.body;
    b.children.clear();
    b.triggers.clear();
    b.badCollider = false;
    const Transform& t = b.rigidbody->transform();
    // Goes through all colliders rather than the old children, which finds newcomers and gives the
    // same child order on every rebuild.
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
            // The index in children is also the index in the compound, as the loop below adds them
            // in this order; syncCollider relies on it to move a single child.
            c->childIndex = static_cast<int>(b.children.size());
            b.children.push_back(c.get());
        }
    }
    const Rigidbody& rb = *b.rigidbody;
    // Needs the children's local poses and volumes, so it follows the loop. The compound, the
    // body's pose and the triggers' poses all build on it.
    b.centerOfMass = rb.hasCustomCenter_ ? rb.customCenter_ : autoCenterOfMass(b);
    auto compound = std::make_unique<btCompoundShape>(false);
    // Bullet takes a shape's origin as the center of mass, so children shift the other way: with
    // the center at height 0.5, a child at 2 goes in at 1.5.
    for (ColliderRecord* c : b.children) compound->addChildShape(shifted(-b.centerOfMass) * c->local, c->shape.get());
    // The body gets the new compound before the line below frees the old one, so it does not point
    // at a dead shape.
    body.setCollisionShape(compound.get());
    b.compound = std::move(compound);
    const btTransform pose = transformPose(b);
    body.setWorldTransform(pose);
    // With both poses equal, a kinematic body does not read the rebuild as a move and gain
    // velocity from it.
    body.setInterpolationWorldTransform(pose);
    b.version = t.version();
    b.applied = false;
    // Bullet sorts a body by its static and kinematic flags when it is added, so the settings go
    // on first.
    applyBodySettings(b);
    world_.addRigidBody(&body);
    trackMoving(body, b.movingLeaf);
    b.inWorld = true;
    // Last, because a trigger's world pose is worked out from the body's pose and center of mass.
    for (ColliderRecord* trigger : b.triggers) makeOwnObject(*trigger);
}

glm::vec3 PhysicsWorld::autoCenterOfMass(const BodyRecord& b) const {
    glm::vec3 sum{0.0f};
    float volume = 0.0f;
    for (const ColliderRecord* c : b.children) {
        // An average weighted by volume: volume 3 at x 0 and volume 1 at x 4 give x 1. Triggers
        // are not among the children and weigh nothing; with no children the center is the body's
        // origin.
        sum += toGlm(c->local.getOrigin()) * c->volume;
        volume += c->volume;
    }
    return volume > 0 ? sum / volume : glm::vec3(0.0f);
}

}  // namespace engine
