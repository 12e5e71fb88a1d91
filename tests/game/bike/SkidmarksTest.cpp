#include "BikeFixture.h"

#include "game/bike/Skidmarks.h"
#include "game/bike/WheelSkidmarks.h"

class SkidmarksTest : public BikeTrackTest {
protected:
    void SetUp() override {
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
    ASSERT_EQ(marks_->colors().size(), 4u);
    EXPECT_EQ(marks_->colors()[0], (engine::Color{0.0f, 0.0f, 0.0f, 0.3f}));
    EXPECT_EQ(marks_->colors()[3], (engine::Color{0.0f, 0.0f, 0.0f, 0.6f}));
}

TEST_F(SkidmarksTest, NegativeIntensityAddsNothingAndIntensityIsCappedAtOne) {
    EXPECT_EQ(marks_->AddSkidMark({0.0f, 0.0f, 0.0f}, up, -0.1f, -1), -1);
    EXPECT_EQ(marks_->numMarks, 0);
    marks_->AddSkidMark({0.0f, 0.0f, 0.0f}, up, 3.0f, -1);
    EXPECT_EQ(marks_->skidmarks[0].intensity, 1.0f);
}

TEST_F(SkidmarksTest, AfterTheRingFillsTheOldestPiecesDisappear) {
    int last = -1;
    for (int i = 0; i < 1024; ++i) last = marks_->AddSkidMark({0.0f, 0.0f, 0.1f * i}, up, 0.5f, last);
    frames(1);
    // A segment needs a predecessor newer than numMarks - maxMarks: the one from mark 0 is gone.
    EXPECT_EQ(marks_->mesh()->vertices.size(), 1022u * 4u);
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
    EXPECT_EQ(marks_->skidmarks[static_cast<std::size_t>(marker.lastSkidmark)].lastIndex,
              marker.lastSkidmark - 2) << "both wheels lay their points in turn";
}
