/*
 * Checks the tyre marks on a loaded bike track from two sides. Some tests add marks by hand: a
 * mark joins the one whose index it is given, so a trail is a chain of indices, and the mesh is
 * read after a frame has rebuilt it. Others slide real wheels and follow the chain their markers
 * lay. Marks live in a ring of 1024 slots, and the counts expected once it has filled follow from
 * that size.
 */
#include "BikeFixture.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/Skidmarks.h"
#include "game/bike/WheelSkidmarks.h"

#include <cmath>
#include <memory>

class SkidmarksTest : public BikeTrackTest {
protected:
    void SetUp() override {
        // The track must be loaded first, since the marks are found in its scene. A failed
        // assertion here keeps the test body from running, so the bodies use marks_ without a
        // check.
        loadTrack();
        marks_ = engine::GameObject::findObjectOfType<game::Skidmarks>();
        ASSERT_TRUE(marks_);
    }
    engine::Ref<game::Skidmarks> marks_;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
};

TEST_F(SkidmarksTest, EveryWheelColliderGetsItsMarkerOnTheFirstFrame) {
    EXPECT_TRUE(marks_->skidmake);
    for (const auto& w : bike_->wheels) EXPECT_TRUE(w.collider->getComponent<game::WheelSkidmarks>());
}

// An index of -1 starts a trail, and a lone point has nothing to join. The second point gives one
// quad: four vertices and two triangles that share the edge between vertices 1 and 2.
TEST_F(SkidmarksTest, ATrailsFirstPointDrawsNothingAndTheSecondDrawsOneSegment) {
    const int first = marks_->AddSkidMark({0.0f, 0.0f, 0.0f}, up, 0.3f, -1);
    frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(marks_->mesh()->vertices.empty());
    const int second = marks_->AddSkidMark({0.0f, 0.0f, 1.0f}, up, 0.6f, first);
    frames(1);
    EXPECT_EQ(second, 1);
    ASSERT_EQ(marks_->mesh()->vertices.size(), 4u);
    EXPECT_EQ(marks_->mesh()->indices, (std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1}));
    const auto& a = marks_->skidmarks[0];
    const auto& b = marks_->skidmarks[1];
    // The start edge is taken across the second point's position.
    EXPECT_EQ(a.posl, b.posl);
    EXPECT_EQ(a.posr, b.posr);
    EXPECT_NEAR(glm::length(b.posl - b.posr), marks_->markWidth, 1e-5f);
    EXPECT_FLOAT_EQ(b.pos.y, marks_->groundOffset);
}

TEST_F(SkidmarksTest, TheMeshCarriesBlackVertexColoursWhoseAlphaIsEachEndsIntensity) {
    const int a = marks_->AddSkidMark({0.0f, 0.0f, 0.0f}, up, 0.3f, -1);
    const int b = marks_->AddSkidMark({0.0f, 0.0f, 1.0f}, up, 0.6f, a);
    marks_->AddSkidMark({0.0f, 0.0f, 2.0f}, up, 0.9f, b);
    frames(1);
    const engine::Mesh& mesh = *marks_->mesh();
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_TRUE(mesh.hasColors()) << "one colour per vertex";
    const float alphas[] = {0.3f, 0.3f, 0.6f, 0.6f, 0.6f, 0.6f, 0.9f, 0.9f};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(mesh.colors[i], (engine::Color{0.0f, 0.0f, 0.0f, alphas[i]})) << "vertex " << i;
    // A rebuild after the ring has dropped pieces keeps the colours in step with the vertices.
    int last = 2;
    // Makes 1030 marks in all, 6 more than the ring holds, so the first slots are reused before
    // the mesh is built again.
    for (int i = 3; i < 1030; ++i) last = marks_->AddSkidMark({0.0f, 0.0f, 0.1f * i}, up, 0.5f, last);
    frames(1);
    EXPECT_TRUE(marks_->mesh()->hasColors());
}

TEST_F(SkidmarksTest, MarksWithoutAMaterialOfTheirOwnBlendAndTheContentsOwnIsKept) {
    auto renderer = marks_->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    ASSERT_EQ(renderer->materials.size(), 1u);
    ASSERT_TRUE(renderer->materials[0]);
    EXPECT_EQ(renderer->materials[0]->shader, engine::ShaderKind::Transparent);
    EXPECT_EQ(renderer->materials[0]->color, engine::Color::white()) << "the vertex colours alone make the marks dark";

    auto own = std::make_shared<engine::Material>();
    auto other = engine::GameObject::create("Other marks");
    other->addComponent<engine::MeshFilter>();
    // The material is in place before Skidmarks is added, so the component finds one and must
    // leave it; a list still one entry long shows that nothing was appended.
    other->addComponent<engine::MeshRenderer>()->materials.push_back(engine::Ref<engine::Material>(own));
    other->addComponent<game::Skidmarks>();
    const auto& kept = other->getComponent<engine::MeshRenderer>()->materials;
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].get(), own.get());
}

// A rejected mark returns -1, the same value that starts a trail, so a caller can pass the result
// on as the next predecessor.
TEST_F(SkidmarksTest, NegativeIntensityAddsNothingAndIntensityIsCappedAtOne) {
    EXPECT_EQ(marks_->AddSkidMark({0.0f, 0.0f, 0.0f}, up, -0.1f, -1), -1);
    EXPECT_EQ(marks_->numMarks, 0);
    marks_->AddSkidMark({0.0f, 0.0f, 0.0f}, up, 3.0f, -1);
    EXPECT_EQ(marks_->skidmarks[0].intensity, 1.0f);
}

TEST_F(SkidmarksTest, AfterTheRingFillsTheOldestPiecesDisappear) {
    int last = -1;
    // The marks have indices 0 to 1023. Mark 0 has no predecessor, and mark 1 follows mark 0,
    // which is not above 1024 - 1024 = 0, so marks 2 to 1023 draw 1022 segments.
    for (int i = 0; i < 1024; ++i) last = marks_->AddSkidMark({0.0f, 0.0f, 0.1f * i}, up, 0.5f, last);
    frames(1);
    // A segment needs a predecessor newer than numMarks - maxMarks: the one from mark 0 is gone.
    EXPECT_EQ(marks_->mesh()->vertices.size(), 1022u * 4u);
    // Ten more raise the limit to 1034 - 1024 = 10, so marks 12 to 1033 are drawn, again 1022.
    // Mark 1024 sits in slot 0 and names 1023 as its predecessor: indices count on and are not
    // wrapped to slots.
    for (int i = 1024; i < 1034; ++i) last = marks_->AddSkidMark({0.0f, 0.0f, 0.1f * i}, up, 0.5f, last);
    frames(1);
    EXPECT_EQ(marks_->numMarks, 1034);
    EXPECT_EQ(marks_->skidmarks[0].lastIndex, 1023);
    // Ten new segments in slots 0..9, ten old ones (from marks up to 10) dropped.
    EXPECT_EQ(marks_->mesh()->vertices.size(), 1022u * 4u);
    // The mesh now starts with the newest trail piece, from mark 1023 to mark 1024.
    EXPECT_NEAR(marks_->mesh()->vertices.front().position.z, 102.3f, 1e-3f);
}

TEST_F(SkidmarksTest, TheMeshIsRebuiltOnlyAfterAMarkWasAdded) {
    marks_->AddSkidMark({0.0f, 0.0f, 0.0f}, up, 0.5f, -1);
    marks_->AddSkidMark({0.0f, 0.0f, 1.0f}, up, 0.5f, 0);
    frames(1);
    // Taken after the frame that handled both marks, so a rebuild during the three idle frames
    // would show as a different version.
    const unsigned version = marks_->mesh()->version();
    frames(3);
    EXPECT_EQ(marks_->mesh()->version(), version);
    EXPECT_FALSE(marks_->updated);
}

TEST_F(SkidmarksTest, ABackWheelSlidingSidewaysLaysATrailAndRollingStraightLaysNone) {
    throttle(1.0f);
    seconds(2.0);
    EXPECT_EQ(marks_->numMarks, 0);
    const glm::vec3 v = bike_->myRigidbody->velocity();
    bike_->myRigidbody->setVelocity(v + bike_->transform().right() * 6.0f);
    seconds(0.1);
    EXPECT_GT(marks_->numMarks, 1);
    const auto& marker = *bike_->wheels[1].collider->getComponent<game::WheelSkidmarks>();
    EXPECT_GE(marker.lastSkidmark, 1);
    // Two sliding wheels share one counter: if one takes 0, 2, 4, the other takes 1, 3, 5, so a
    // wheel's predecessor lies two back.
    EXPECT_EQ(marks_->skidmarks[static_cast<std::size_t>(marker.lastSkidmark)].lastIndex,
              marker.lastSkidmark - 2) << "both wheels lay their points in turn";
}

// A sled on one wheel whose tyre has no sideways grip: it slides sideways at exactly the speed it
// is given, so the wheel's sideways slip is that speed.
TEST_F(SkidmarksTest, AWheelMarksOnlyWhileItsSidewaysSlipIsAboveFourTenths) {
    auto sled = engine::GameObject::create("Sled");
    sled->transform().setPosition({20.0f, 0.9f, 0.0f});
    auto body = sled->addComponent<engine::Rigidbody>();
    body->mass = 100.0f;
    // One wheel cannot hold the sled upright, so its rotation is frozen.
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto wheelObject = engine::GameObject::create("SledWheel", &sled->transform());
    wheelObject->transform().setLocalPosition({0.0f, -0.5f, 0.0f});
    auto wheel = wheelObject->addComponent<engine::WheelCollider>();
    wheel->sidewaysFriction.stiffness = 0.0f;
    auto marker = wheelObject->addComponent<game::WheelSkidmarks>();
    seconds(1.0);
    struct Case {
        float slide;
        bool marks;
    };
    // The limit is exclusive and applies to the size of the slip, so 0.4 lays nothing and -0.41
    // does. The closing 0.4 follows a sliding row and shows that lastSkidmark falls back to -1
    // when marking stops.
    for (const Case c : {Case{0.39f, false}, Case{0.4f, false}, Case{0.41f, true}, Case{-0.41f, true}, Case{0.4f, false}}) {
        body->setVelocity({c.slide, 0.0f, 0.0f});
        // The marker reads the hit of the step before, so the first step still sees the old slide.
        frames(2);
        const int before = marks_->numMarks;
        frames(7);  // two physics steps at least
        engine::WheelHit hit;
        ASSERT_TRUE(wheel->getGroundHit(hit));
        ASSERT_EQ(hit.sidewaysSlip, c.slide) << "the sled slides without grip";
        EXPECT_EQ(marker->lastSkidmark != -1, c.marks) << c.slide;
        EXPECT_EQ(marks_->numMarks > before, c.marks) << c.slide;
        if (c.marks) {
            const auto& mark = marks_->skidmarks[static_cast<std::size_t>(marker->lastSkidmark)];
            // Intensity is half the slip: 0.41 gives 0.205.
            EXPECT_FLOAT_EQ(mark.intensity, std::fabs(c.slide) * 0.5f);
        }
    }
}

// A sliding bike thrown into the air: the bike disables its wheels' markers while they are off the
// ground, and the first marks after landing start new trails instead of joining the ones before.
TEST_F(SkidmarksTest, ATrailEndsWhenTheWheelLeavesTheGroundSoNoStripBridgesAJump) {
    throttle(1.0f);
    seconds(2.0);
    const glm::vec3 side = bike_->transform().right() * 6.0f;
    bike_->myRigidbody->setVelocity(bike_->myRigidbody->velocity() + side);
    seconds(0.1);
    ASSERT_GT(marks_->numMarks, 1) << "the slide lays a trail before the jump";
    bike_->transform().setPosition(bike_->transform().position() + glm::vec3{0.0f, 2.0f, 0.0f});
    ASSERT_TRUE(ride(1.5, [&] { return !bike_->grounded; })) << "the bike leaves the ground";
    frames(2);
    ASSERT_FALSE(bike_->grounded);
    const int beforeJump = marks_->numMarks;
    ASSERT_TRUE(ride(3.0, [&] { return bike_->grounded; })) << "the bike lands";
    bike_->myRigidbody->setVelocity(bike_->myRigidbody->velocity() + side);
    // Waits for at least three new marks, so that the loop below sees more than the first point of
    // each wheel's new trail.
    ASSERT_TRUE(ride(0.5, [&] { return marks_->numMarks > beforeJump + 2; })) << "the bike lands sliding and marks again";
    for (int i = beforeJump; i < marks_->numMarks; ++i) {
        // The index doubles as the slot, which holds until the 1024 slots have been filled. A
        // predecessor below beforeJump would mean a strip drawn through the air from take-off to
        // landing.
        const int previous = marks_->skidmarks[static_cast<std::size_t>(i)].lastIndex;
        EXPECT_TRUE(previous == -1 || previous >= beforeJump) << "mark " << i << " joins mark " << previous;
    }
}
