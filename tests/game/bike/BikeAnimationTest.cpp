#include "BikeFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/bike/BikeAnimation.h"

class BikeAnimationTest : public BikeTrackTest {
protected:
    void SetUp() override {
        loadTrack();
        rider_ = engine::GameObject::findObjectOfType<game::BikeAnimation>();
        ASSERT_TRUE(rider_);
    }

    void wallAhead() {
        auto wall = engine::GameObject::create("Wall");
        wall->transform().setPosition(rider_->eventPoint->position() + glm::vec3(0.0f, 0.0f, 0.6f));
        wall->addComponent<engine::BoxCollider>()->size = {4.0f, 2.0f, 0.2f};
        frames(1);
    }

    // One frame of the rider at a given bike speed, without the physics step recomputing it.
    void riderFrameAt(float speed) {
        bike_->speed = speed;
        rider_->update();
    }

    bool seated() const { return rider_->player->parent() != nullptr; }

    engine::Ref<game::BikeAnimation> rider_;
};

TEST_F(BikeAnimationTest, AnImpactAtSixtyKeepsTheRiderAndAboveThrowsHim) {
    wallAhead();
    riderFrameAt(60.0f);
    EXPECT_TRUE(seated());
    EXPECT_FALSE(bike_->crash);
    riderFrameAt(60.5f);
    EXPECT_FALSE(seated());
    EXPECT_TRUE(bike_->crash);
    EXPECT_FLOAT_EQ(rider_->timer, 5.0f);
    EXPECT_FALSE(rider_->animator->enabled());
    EXPECT_TRUE(bike_->bikeSounds.lowCrash->isPlaying());
    for (auto& collider : rider_->player->gameObject().getComponentsInChildren<engine::Collider>(true)) {
        EXPECT_TRUE(collider->enabled());
    }
    EXPECT_FALSE(rider_->player->gameObject().getComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(BikeAnimationTest, ImpactsWhileThrownRestartTheRestWithoutASecondCrashSound) {
    wallAhead();
    riderFrameAt(80.0f);
    ASSERT_TRUE(bike_->crash);
    bike_->bikeSounds.lowCrash->stop();
    rider_->timer = 2.0f;
    riderFrameAt(80.0f);
    EXPECT_FLOAT_EQ(rider_->timer, 5.0f);
    EXPECT_FALSE(bike_->bikeSounds.lowCrash->isPlaying());
}

TEST_F(BikeAnimationTest, AfterTheRestTheRiderIsSeatedAgainAndTheBikeUpright) {
    wallAhead();
    riderFrameAt(80.0f);
    ASSERT_FALSE(seated());
    rider_->timer = 0.01f;
    riderFrameAt(0.0f);
    EXPECT_TRUE(seated());
    EXPECT_EQ(rider_->player->parent(), bike_->bikeSetting.MainBody.get());
    EXPECT_EQ(rider_->player->localPosition(), rider_->myPosition);
    EXPECT_FALSE(bike_->crash);
    EXPECT_TRUE(rider_->animator->enabled());
    EXPECT_TRUE(rider_->player->gameObject().getComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(BikeAnimationTest, ABriefHopKeepsGroundedAndReversingSendsNegativeSpeed) {
    bike_->grounded = false;
    bike_->speed = 5.0f;
    bike_->currentGear = 0;
    bike_->Backward = true;
    rider_->groundedTime = 2.0f;
    // 0.15 s in the air at 60 frames a second.
    for (int i = 0; i < 9; ++i) rider_->update();
    EXPECT_TRUE(rider_->animator->getBool("grounded"));
    EXPECT_FLOAT_EQ(rider_->animator->getFloat("speed"), -5.0f);
    for (int i = 0; i < 4; ++i) rider_->update();
    EXPECT_FALSE(rider_->animator->getBool("grounded"));
}

TEST_F(BikeAnimationTest, ABikeLeftUpsideDownStandsOnItsWheelsAgainAfterTheRest) {
    wallAhead();
    riderFrameAt(80.0f);
    ASSERT_TRUE(bike_->crash);
    engine::Object::destroy(engine::GameObject::find("/Wall"));
    // Thrown over: lying on its back with its origin just above the ground.
    const glm::vec3 start = bike_->transform().position();
    bike_->transform().setPosition({start.x, 0.3f, start.z});
    bike_->transform().setRotation(engine::Rotation::euler(0.0f, 30.0f, 180.0f));
    bike_->myRigidbody->setVelocity(glm::vec3(0.0f));
    seconds(1.0);
    ASSERT_TRUE(bike_->crash);
    rider_->timer = 0.01f;
    ride(0.5, [&] { return !bike_->crash; });
    ASSERT_FALSE(bike_->crash);
    seconds(2.0);
    EXPECT_GT(bike_->transform().position().y, 0.5f) << "on top of the ground, not through it";
    EXPECT_NEAR(roll(), 0.0f, 5.0f);
    for (const auto& w : bike_->wheels) EXPECT_TRUE(w.collider->isGrounded()) << w.collider->gameObject().name;
    EXPECT_LT(glm::length(bike_->myRigidbody->velocity()), 1.0f) << "standing";
}
