/*
 * Checks what rays, sphere casts and overlaps report: the right collider, in the right order,
 * under the given mask and trigger rule. Most tests share a row of boxes along +x and compare hits
 * with distances worked out from their faces. Later tests compare narrower queries, among moving
 * or still colliders only, with the full list of a whole ray. Others change the scene between
 * steps, write collider fields directly or switch engines, to see that queries follow the present
 * state.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <optional>

using namespace engine;

namespace {

// The row's near faces, seen from the origin, are at x = 2.5 for Gate, 4.5 for Near, 9.5 for Far
// and 19.5 for Cart. Gate is a trigger and Cart a kinematic body, while Near and Far are static
// solids. The constructor runs no step, so a test that casts at once also checks that new
// colliders are found without one.
class QueryTest : public PhysicsTest {
protected:
    QueryTest() {
        box("Gate", {3, 0, 0}, {1, 2, 2})->getComponent<BoxCollider>()->isTrigger = true;
        box("Near", {5, 0, 0}, {1, 2, 2})->layer = kNearLayer;
        box("Far", {10, 0, 0}, {1, 2, 2});
        box("Cart", {20, 0, 0}, {1, 2, 2}, 3)->getComponent<Rigidbody>()->isKinematic = true;
    }
    static constexpr int kNearLayer = 8;
};

// Moves its object in the frame's update, after the physics step, and destroys it.
class MoveAndVanish : public Behaviour {
public:
    void update() override {
        // The step of this frame is already over, so the physics has not yet seen this move when
        // the object is destroyed.
        transform().setPosition({0, 0, 30});
        Object::destroy(gameObject().self());
    }
};

// A null name in first means that the ray must miss, and the distance is then not read.
struct RayCase {
    const char* what;
    int mask;
    QueryTriggerInteraction triggers;
    const char* first;
    float distance;
};

}  // namespace

TEST_F(QueryTest, RaycastTakesTheClosestHitItsMaskAndTriggerRulesAllow) {
    for (const RayCase& c : {
             // Gate stands in front of Near, so the first case also shows that the global rule
             // leaves triggers out. The mask ~(1 << 8) clears only Near's bit and the ray goes on
             // to Far; 1 << 9 selects a layer that none of the boxes is on.
             RayCase{"closest hit wins", Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, "Near", 4.5f},
             RayCase{"a mask leaves out layers", ~(1 << kNearLayer), QueryTriggerInteraction::UseGlobal, "Far", 9.5f},
             RayCase{"triggers hit when asked", Physics::kAllLayers, QueryTriggerInteraction::Collide, "Gate", 2.5f},
             RayCase{"nothing on the mask's layers", 1 << 9, QueryTriggerInteraction::Collide, nullptr, 0},
         }) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::raycast({0, 0, 0}, {1, 0, 0}, hit, 100, c.mask, c.triggers);
        ASSERT_EQ(found, c.first != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->name, c.first);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along +x, so the hit's x equals its distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    }
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 4.4f)) << "short of the first solid";
}

TEST_F(QueryTest, RaycastAllSphereCastAndOverlapFollowTheSameRules) {
    // The direction is not of unit length, and the hits must still come in order from near to far.
    // Gate is absent because it is a trigger.
    const auto all = Physics::raycastAll({0, 0, 0}, {2, 0, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject->name, "Near");
    EXPECT_EQ(all[1].gameObject->name, "Far");
    EXPECT_EQ(all[2].gameObject->name, "Cart");
    EXPECT_FALSE(all[1].rigidbody);
    EXPECT_TRUE(all[2].rigidbody) << "the hit names the body the collider moves with";

    RaycastHit hit;
    // The sphere's front is 0.5 ahead of its centre, so it touches the face at 4.5 after 4 units
    // of travel.
    ASSERT_TRUE(Physics::sphereCast({0, 0.5f, 0}, 0.5f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject->name, "Near");
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f) << "the sphere's front touches the face";

    // The sphere reaches x = 5.1, which is past Near's face at 4.5 but far short of Far. It
    // surrounds Gate's centre, so the next call, which asks for triggers, finds two.
    const auto inside = Physics::overlapSphere({3, 0, 0}, 2.1f);
    ASSERT_EQ(inside.size(), 1u) << "the trigger is left out";
    EXPECT_EQ(inside[0]->gameObject().name, "Near");
    EXPECT_EQ(Physics::overlapSphere({3, 0, 0}, 2.1f, Physics::kAllLayers, QueryTriggerInteraction::Collide).size(), 2u);
}

// A ground box several kilometres across, as a whole test track's floor: every downward ray hits
// its top, near the centre and out by the edges, whatever the ray's length.
TEST_F(PhysicsTest, DownwardRaysHitAVeryLargeBoxEverywhere) {
    box("Ground", {0, -0.5f, 0}, {6000, 1, 6000});
    steps(1);
    // Used for both x and z, the twelve spots make 144 points, each tried with four lengths. The
    // box ends at 3000, so the outermost points are 10 from its edge.
    const float spots[] = {-2990, -2500, -1234.5f, -300, -7.25f, 0, 0.3f, 42, 999, 1800.8f, 2750, 2990};
    const float lengths[] = {2.0f, 20.0f, 5000.0f, Physics::kInfinity};
    int misses = 0;
    for (float x : spots)
        for (float z : spots)
            for (float length : lengths) {
                RaycastHit hit;
                const glm::vec3 from{x, 1.0f, z};
                // A miss is noted and the loop goes on, so one run lists each failing spot and
                // length instead of stopping at the first.
                if (!Physics::raycast(from, {0, -1, 0}, hit, length)) {
                    ADD_FAILURE() << "missed at (" << x << ", " << z << ") with a ray of " << length;
                    ++misses;
                    continue;
                }
                // The ray starts at y = 1 and the top is at y = 0, whatever its length.
                EXPECT_NEAR(hit.distance, 1.0f, 1e-3f) << x << ", " << z << ", " << length;
                EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << x << ", " << z << ", " << length;
                EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << x << ", " << z << ", " << length;
            }
    EXPECT_EQ(misses, 0);
    // No false hits: past its edge, and along its top through the air.
    EXPECT_FALSE(Physics::raycast({3010, 1, 0}, {0, -1, 0}, 20.0f));
    // Runs half a unit above the top and leaves the box's area at x = 3000, so there is nothing to
    // hit.
    EXPECT_FALSE(Physics::raycast({0, 0.5f, 0}, {1, 0, 0}, 4000.0f));
}

// Queries between steps see every move made since the last one, however the object moved: a
// still collider, a body, a collider carried by a moved parent, and one moved and then destroyed.
TEST_F(QueryTest, QueriesBetweenStepsSeeWhatMovedSinceTheLastStep) {
    // The scene is stepped first so that the moves below change colliders the physics already
    // knows, not new ones.
    steps(1);
    auto far = GameObject::find("/Far");
    auto cart = GameObject::find("/Cart");
    auto carrier = GameObject::create("Carrier");
    auto carried = box("Carried", {0, 0, 0}, {1, 1, 1});
    carried->transform().setParent(&carrier->transform(), false);
    // Set after the parenting, so it is relative to the carrier, which is what the move of the
    // parent relies on.
    carried->transform().setLocalPosition({0, 0, 40});
    steps(1);

    // No step runs between these moves and the casts. Only the carrier is moved for Carried, which
    // must follow to (0, 5, 40).
    far->transform().setPosition({0, 0, 12});
    cart->transform().setPosition({0, 0, -12});
    carrier->transform().setPosition({0, 5, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.gameObject->name, "Far");
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, -1}, hit, 100));
    EXPECT_EQ(hit.gameObject->name, "Cart");
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.gameObject->name, "Carried");
    EXPECT_FALSE(Physics::raycast({0, 0, 20}, {1, 0, 0}, 100)) << "nothing is left where the cart stood";

    // Moved after the step and gone at the end of the same frame.
    far->addComponent<MoveAndVanish>();
    // Far's last act in this frame is to move to z = 30, so the upward ray there would hit it if a
    // stale collider had stayed behind.
    steps(1);
    EXPECT_FALSE(GameObject::find("/Far"));
    EXPECT_FALSE(Physics::raycast({0, -1, 30}, {0, 1, 0}, 5));
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, -1}, hit, 100));
    EXPECT_EQ(hit.gameObject->name, "Cart");
}

// A body built of boxes (a car: body, cabin) is hit box by box, each hit naming its own collider.
TEST_F(PhysicsTest, RaysFindEachBoxOfABodyAndNameIt) {
    auto car = GameObject::create("Car");
    car->transform().setPosition({0, 0, 10});
    // A quarter turn about y lays the car's local x axis along world z. A ray along +z therefore
    // meets the parts across their width, not their length.
    car->transform().setEulerAngles({0, 90, 0});
    car->addComponent<Rigidbody>()->isKinematic = true;
    // The parts have colliders but no Rigidbody of their own; they belong to the one on the car,
    // their parent.
    auto part = [&](const char* name, glm::vec3 at, glm::vec3 size) {
        auto go = GameObject::create(name, &car->transform());
        go->transform().setLocalPosition(at);
        go->addComponent<BoxCollider>()->size = size;
    };
    part("Chassis", {0, 0, 0}, {2, 1, 4});
    // The cabin fills heights 0.5 to 1.5 and the chassis -0.5 to 0.5, so a ray at y = 1 or y = 0
    // can meet only one of them.
    part("Cabin", {0, 1, 0}, {1.6f, 1, 2});
    steps(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.gameObject->name, "Cabin");
    EXPECT_NEAR(hit.distance, 10 - 0.8f, 1e-3f) << "turned a quarter, the cabin shows its 1.6 m side";
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // The hit object is the child, yet the body reported is the parent's.
    EXPECT_EQ(hit.rigidbody.get(), car->getComponent<Rigidbody>().get());

    auto all = Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].gameObject->name, "Chassis");
    // The chassis is 2 wide and centred at z = 10, so its near side is at 9.
    EXPECT_NEAR(all[0].distance, 9, 1e-3f);
    EXPECT_FALSE(Physics::raycast({0, 2.6f, 0}, {0, 0, 1}, 100)) << "over the roof";
}

// The traffic keeps what its still rays found until the still version changes: the split must see
// the same colliders as a whole ray, and the version must change with every change to still ones.
TEST_F(QueryTest, RaysAmongMovingOrStillCollidersSplitWhatAWholeRaySeesAndStillChangesAreCounted) {
    // Joins the names in hit order, each with a space after it, so one string comparison checks
    // members, order and count.
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::string out;
        for (const auto& h : hits) out += h.gameObject->name + " ";
        return out;
    };
    auto tumbler = box("Tumbler", {15, 0, 0}, {1, 2, 2}, 2);  // a dynamic body, held in the air
    tumbler->getComponent<Rigidbody>()->useGravity = false;
    engine_->frame(kStep);
    EXPECT_EQ(names(Physics::raycastAll({0, 0, 0}, {1, 0, 0})), "Near Far Tumbler Cart ");
    // Kinematic Cart counts as moving although nothing pushes it: having a body is what divides
    // the two groups. Gate has none, so with triggers included it appears only among the still
    // ones.
    EXPECT_EQ(names(Physics::raycastAllMoving({0, 0, 0}, {1, 0, 0})), "Tumbler Cart ");
    EXPECT_EQ(names(Physics::raycastAllStill({0, 0, 0}, {1, 0, 0})), "Near Far ");
    EXPECT_EQ(names(Physics::raycastAllMoving({0, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::Collide)),
              "Tumbler Cart ");
    EXPECT_EQ(names(Physics::raycastAllStill({0, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::Collide)),
              "Gate Near Far ");
    // Tumbler's face is at 14.5 and Cart's at 19.5, so a ray of 17 ends between them.
    EXPECT_EQ(names(Physics::raycastAllMoving({0, 0, 0}, {1, 0, 0}, 17)), "Tumbler ") << "within the length only";

    // Read after a frame, so that placing the scene is already counted and only later changes
    // show.
    unsigned version = Physics::stillVersion();
    auto unchanged = [&](const char* what) {
        engine_->frame(kStep);
        EXPECT_EQ(Physics::stillVersion(), version) << what;
    };
    // Runs the frame that takes in the change, then makes the new version the baseline for the
    // next check. Calls must therefore stay in order, one change to each.
    auto changed = [&](const char* what) {
        engine_->frame(kStep);
        const unsigned now = Physics::stillVersion();
        EXPECT_NE(now, version) << what;
        version = now;
    };
    GameObject::find("/Cart")->transform().setPosition({20, 0, 1});
    unchanged("a kinematic body moved");
    unchanged("nothing happened");
    auto far = GameObject::find("/Far");
    far->transform().setPosition({10, 0, 0.5f});
    changed("a still collider moved");
    far->layer = 9;
    changed("a still collider changed layer");
    far->getComponent<BoxCollider>()->setEnabled(false);
    changed("a still collider left");
    // Wall takes over the place on the ray that Far left when its collider was disabled.
    box("Wall", {12, 0, 0}, {1, 2, 2});
    changed("a still collider came");
    EXPECT_EQ(names(Physics::raycastAllStill({0, 0, 0}, {1, 0, 0})), "Near Wall ");
}

// A car's look-ahead takes only the nearest hit it does not pass through: it must be the first of
// the whole list that the filter accepts, among moving and among still colliders alike.
TEST_F(QueryTest, TheNearestAcceptedHitIsTheFirstOfTheWholeListThatTheFilterTakes) {
    // With these two, the moving group has three members on the ray, Tumbler, Cart and Lorry, so a
    // filter can pass over two and still find one.
    box("Tumbler", {15, 0, 0}, {1, 2, 2}, 2)->getComponent<Rigidbody>()->useGravity = false;
    box("Lorry", {25, 0, 0}, {1, 2, 2}, 3)->getComponent<Rigidbody>()->isKinematic = true;
    engine_->frame(kStep);
    using Cast = bool (*)(glm::vec3, glm::vec3, RaycastHit&, float, int, QueryTriggerInteraction, const Physics::HitFilter&);
    using CastDistance = bool (*)(glm::vec3, glm::vec3, float&, float, int, QueryTriggerInteraction,
                                  const Physics::HitFilter&);
    using CastAll = std::vector<RaycastHit> (*)(glm::vec3, glm::vec3, float, int, QueryTriggerInteraction);
    // One row for each group: the two searches under test and the full list they are checked
    // against. The single-hit functions are overloaded on their result, and the pointer types of
    // these members select the right overload.
    struct Among {
        const char* what;
        Cast first;
        CastDistance distance;
        CastAll all;
    };
    struct Skip {
        const char* what;
        Physics::HitFilter accept;
    };
    // The filters name objects from both groups, so each can be used with either. With triggers
    // left out, passing the two nearest leaves Lorry among the moving and nothing among the still.
    const Skip skips[] = {
        {"takes everything", [](const GameObject&) { return true; }},
        {"passes the nearest", [](const GameObject& o) { return o.name != "Near" && o.name != "Tumbler"; }},
        {"passes the two nearest",
         [](const GameObject& o) { return o.name != "Near" && o.name != "Far" && o.name != "Tumbler" && o.name != "Cart"; }},
        {"passes everything", [](const GameObject&) { return false; }},
    };
    for (const Among& among : {Among{"moving", Physics::raycastMoving, Physics::raycastMoving, Physics::raycastAllMoving},
                               Among{"still", Physics::raycastStill, Physics::raycastStill, Physics::raycastAllStill}})
        for (const Skip& skip : skips)
            for (auto triggers : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide})
                for (float length : {100.0f, 12.0f}) {
                    SCOPED_TRACE(std::string(among.what) + ", " + skip.what + ", length " + std::to_string(length));
                    // Points into the list declared next, which has to stay alive until the last
                    // comparison below.
                    const RaycastHit* expected = nullptr;
                    const auto all = among.all({0, 0, 0}, {1, 0, 0}, length, Physics::kAllLayers, triggers);
                    for (const auto& h : all)
                        if (!expected && skip.accept(*h.gameObject)) expected = &h;
                    RaycastHit hit;
                    const bool found =
                        among.first({0, 0, 0}, {1, 0, 0}, hit, length, Physics::kAllLayers, triggers, skip.accept);
                    float distance = -1.0f;
                    const bool foundAt =
                        among.distance({0, 0, 0}, {1, 0, 0}, distance, length, Physics::kAllLayers, triggers, skip.accept);
                    ASSERT_EQ(found, expected != nullptr);
                    // Both overloads must agree on whether there is a hit at all, even when there
                    // is none.
                    ASSERT_EQ(foundAt, found);
                    if (!found) continue;
                    EXPECT_EQ(hit.gameObject->name, expected->gameObject->name);
                    // Compared exactly, not within a margin: the short search must return the very
                    // distance that the full list holds.
                    EXPECT_EQ(hit.distance, expected->distance);
                    EXPECT_EQ(distance, expected->distance);
                    EXPECT_EQ(hit.point, expected->point);
                }
}

// Rays among moving bodies go through a tree of their bounds kept beside Bullet's: whatever a body
// or the trigger riding on it does, the tree must find what a whole ray finds among the bodies.
TEST_F(QueryTest, RaysAmongMovingBodiesFindThemWhereverTheyWentAndNotWhereTheyWere) {
    // Reduces a whole ray's hits to those that belong to a body. This is the reference the moving
    // query is held against.
    auto movingOf = [](const std::vector<RaycastHit>& hits) {
        std::string out;
        for (const auto& h : hits)
            if (h.rigidbody) out += h.gameObject->name + " ";
        return out;
    };
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::string out;
        for (const auto& h : hits) out += h.gameObject->name + " ";
        return out;
    };
    auto faller = box("Faller", {40, 5, 0}, {1, 1, 1}, 1);
    auto rider = GameObject::create("Rider", &GameObject::find("/Cart")->transform());
    // Rider has no body of its own and moves with Cart; it starts at (20, 0, 5) in the world.
    rider->transform().setLocalPosition({0, 0, 5});
    rider->addComponent<BoxCollider>()->isTrigger = true;
    struct Ray {
        glm::vec3 origin, direction;
        float length;
    };
    // In order: along the row, through Rider, down onto Faller, along the line Cart will jump to,
    // and the row again with an enormous length that must not upset the search.
    const std::vector<Ray> rays = {{{0, 0, 0}, {1, 0, 0}, 100},   {{0, 0, 5}, {1, 0, 0}, 100},
                                   {{40, 10, 0}, {0, -1, 0}, 20}, {{300, 0, 300}, {0, 0, -1}, 600},
                                   {{0, 0, 0}, {1, 0, 0}, 1e30f}};
    // Compares both kinds of query for each ray, with triggers left out and with triggers
    // included. It does not step the engine, so it can also be used right after a change.
    auto agrees = [&](const char* what) {
        SCOPED_TRACE(what);
        for (const Ray& r : rays)
            for (auto triggers : {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide})
                EXPECT_EQ(names(Physics::raycastAllMoving(r.origin, r.direction, r.length, Physics::kAllLayers, triggers)),
                          movingOf(Physics::raycastAll(r.origin, r.direction, r.length, Physics::kAllLayers, triggers)));
    };
    auto cart = GameObject::find("/Cart");
    engine_->frame(kStep);
    agrees("as placed");
    EXPECT_EQ(names(Physics::raycastAllMoving({0, 0, 5}, {1, 0, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::Collide)),
              "Rider ");
    steps(20);
    agrees("a dynamic body fell for a while");
    // Jumps without a step, so the queries themselves must pick up the new place.
    cart->transform().setPosition({300, 0, 100});
    agrees("a kinematic body jumped far, before the step");
    // Cart's side is at z = 101, about 199 from the ray's start.
    EXPECT_EQ(names(Physics::raycastAllMoving({300, 0, 300}, {0, 0, -1}, 600)), "Cart ");
    EXPECT_EQ(names(Physics::raycastAllMoving({0, 0, 0}, {1, 0, 0}, 100)), "") << "nothing left where it was";
    // Moves 0.3 in each frame, 8.7 in total. These are small steps, where the jump above was one
    // large one, and bounds that lagged behind would miss the body.
    for (int i = 0; i < 30; ++i) {
        cart->transform().setPosition({300, 0, 100 + 0.3f * static_cast<float>(i)});
        engine_->frame(kStep);
    }
    agrees("a kinematic body crept along step by step");
    cart->layer = kNearLayer;
    agrees("a body changed layer");
    // The transform stays put and only the bounds grow: along z the box now reaches 20 to either
    // side of Cart instead of 1.
    cart->getComponent<BoxCollider>()->size = {1, 2, 40};
    engine_->frame(kStep);
    agrees("a body's collider grew");
    Object::destroy(faller);
    engine_->frame(kStep);
    agrees("a body was destroyed");
    // The two queries could agree and both be wrong, so the empty result is also checked by
    // itself.
    EXPECT_EQ(names(Physics::raycastAllMoving({40, 10, 0}, {0, -1, 0}, 20)), "");
}

// A still collider's shape, trigger flag and layer are plain fields: whichever of them code writes,
// the next step builds what they say now, with no move of its transform to announce it.
TEST_F(QueryTest, AStillColliderTakesEveryFieldWrittenDirectlyAtTheNextStep) {
    // A square of side 2 in the plane z. The extra vertices lie at its centre and no triangle uses
    // them, so they change the length of the list but not the surface.
    const auto quad = [](float z, int extra) {
        std::vector<glm::vec3> v{{-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, 1, z}};
        for (int i = 0; i < extra; ++i) v.push_back({0, 0, z});
        return v;
    };
    // The object is built by make and measured, then altered by change and measured again.
    struct Case {
        const char* what;
        std::function<void(GameObject&)> make;
        std::function<void(GameObject&)> change;
        float before, after;  // distances from the ray's start; a negative one is a miss
    };
    // The ray starts 20 in front of the object, so a distance is 20 less how far the shape reaches
    // towards it. A default box reaches 0.5 and gives 19.5; with a depth of 4 it reaches 2 and
    // gives 18. Moving the centre by -2 takes 2 off, from 19.5 to 17.5. A capsule laid along z,
    // direction 2, reaches half its height: 1 by default, or 3 for a height of 6.
    const Case cases[] = {
        {"box size", [](GameObject& g) { g.addComponent<BoxCollider>(); },
         [](GameObject& g) { g.getComponent<BoxCollider>()->size = {1, 1, 4}; }, 19.5f, 18.0f},
        {"box centre", [](GameObject& g) { g.addComponent<BoxCollider>(); },
         [](GameObject& g) { g.getComponent<BoxCollider>()->center = {0, 0, -2}; }, 19.5f, 17.5f},
        {"sphere radius", [](GameObject& g) { g.addComponent<SphereCollider>(); },
         [](GameObject& g) { g.getComponent<SphereCollider>()->radius = 2; }, 19.5f, 18.0f},
        {"sphere centre", [](GameObject& g) { g.addComponent<SphereCollider>(); },
         [](GameObject& g) { g.getComponent<SphereCollider>()->center = {0, 0, -2}; }, 19.5f, 17.5f},
        {"capsule direction", [](GameObject& g) { g.addComponent<CapsuleCollider>(); },
         [](GameObject& g) { g.getComponent<CapsuleCollider>()->direction = 2; }, 19.5f, 19.0f},
        {"capsule height", [](GameObject& g) { g.addComponent<CapsuleCollider>()->direction = 2; },
         [](GameObject& g) { g.getComponent<CapsuleCollider>()->height = 6; }, 19.0f, 17.0f},
        {"capsule radius", [](GameObject& g) { g.addComponent<CapsuleCollider>(); },
         [](GameObject& g) { g.getComponent<CapsuleCollider>()->radius = 1; }, 19.5f, 19.0f},
        {"capsule centre", [](GameObject& g) { g.addComponent<CapsuleCollider>(); },
         [](GameObject& g) { g.getComponent<CapsuleCollider>()->center = {0, 0, -2}; }, 19.5f, 17.5f},
        {"mesh vertices",
         [&](GameObject& g) {
             auto mesh = g.addComponent<MeshCollider>();
             mesh->vertices = quad(0, 0);
             // Two triangles that share the diagonal from corner 0 to corner 2. They stay valid
             // after the change, which keeps the first four corners in the same order.
             mesh->triangles = {0, 1, 2, 0, 2, 3};
         },
         [&](GameObject& g) { g.getComponent<MeshCollider>()->vertices = quad(-3, 1); }, 20.0f, 17.0f},
        {"trigger flag", [](GameObject& g) { g.addComponent<BoxCollider>(); },
         [](GameObject& g) { g.getComponent<BoxCollider>()->isTrigger = true; }, 19.5f, -1.0f},
        {"layer", [](GameObject& g) { g.addComponent<BoxCollider>(); },
         [](GameObject& g) { g.layer = Physics::kIgnoreRaycastLayer; }, 19.5f, -1.0f},
    };
    const auto distance = [] {
        RaycastHit hit;
        // At x = 50 the ray is well clear of the shared row, which ends at 20.5. The default mask
        // and the trigger rule are what turn the last two cases into misses.
        const bool found = Physics::raycast({50, 0, -20}, {0, 0, 1}, hit, 100.0f, Physics::kDefaultRaycastLayers,
                                            QueryTriggerInteraction::Ignore);
        return found ? hit.distance : -1.0f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto go = GameObject::create("Changing");
        go->transform().setPosition({50, 0, 0});
        c.make(*go);
        // Builds the old shape first; without this step the change would only be part of creating
        // the collider.
        steps(1);
        EXPECT_NEAR(distance(), c.before, 1e-3f);
        c.change(*go);
        steps(1);
        EXPECT_NEAR(distance(), c.after, 1e-3f);
        // The next case uses the same spot, so the object and its collider must be gone before
        // then.
        Object::destroy(go);
        steps(1);
    }
}

// Queries go to the world of the engine running now: an engine started inside another, one
// without physics, and one started where a finished engine was, never see another's colliders.
TEST_F(PhysicsTest, QueriesAskTheWorldOfTheEngineRunningNow) {
    box("Wall", {0, 0, 5}, {4, 4, 1});
    // Repeats one ray from the origin. The wall's face is at 4.5, so the answer depends only on
    // which engine's world is asked.
    const auto wallAhead = [] { return Physics::raycast({0, 0, 0}, {0, 0, 1}, 10.0f); };
    steps(1);
    ASSERT_TRUE(wallAhead());
    {
        // From here until the block ends this is the running engine, so the wall outside must be
        // invisible and new objects go into this one.
        Engine inner;
        inner.addModule(std::make_unique<PhysicsModule>());
        EXPECT_FALSE(wallAhead());
        GameObject::create("InnerWall")->addComponent<BoxCollider>()->size = {4, 4, 1};
        // InnerWall was left at the origin, so the ray starts in front of it at z = -5. No step
        // has run in this engine.
        EXPECT_TRUE(Physics::raycast({0, 0, -5}, {0, 0, 1}, 10.0f));
    }
    // With the inner engine gone, queries go back to the fixture's, whose wall is still there.
    EXPECT_TRUE(wallAhead());
    // The same storage for both, so the second engine stands where the first one was.
    std::optional<Engine> slot;
    slot.emplace();
    slot->addModule(std::make_unique<PhysicsModule>());
    EXPECT_FALSE(wallAhead());
    // The first engine is destroyed before the second is built in the same place, so anything
    // remembered by address alone would still seem to match.
    slot.reset();
    slot.emplace();
    // This engine has no physics module: the query must report no hit, not fall back on the world
    // of the finished engine or the outer one.
    EXPECT_FALSE(wallAhead());
    slot.reset();
    EXPECT_TRUE(wallAhead());
}
