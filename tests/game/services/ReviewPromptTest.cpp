/*
 * Checks that a review request runs its two steps, asking and then launching the dialogue, over
 * later frames, and that a failure in either shows nothing. `start` adds the review module before
 * creating the manager, and `frames` then carries pending requests forward.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "game/services/AndroidReviewManager.h"
#include "game/services/ServicesTypes.h"
#include "kits/review/ReviewModule.h"

#include <gtest/gtest.h>

using engine::GameObject;
using game::AndroidReviewManager;
using kits::review::ReviewModule;
using kits::review::ReviewSettings;

namespace {

class ReviewPromptTest : public ::testing::Test {
protected:
    void start(ReviewSettings settings = {}) {
        game::registerServicesTypes();
        review = &engine_->addModule(std::make_unique<ReviewModule>(settings));
        manager = GameObject::create("AndroidReviewManager")->addComponent<AndroidReviewManager>();
        engine_->frame(1.0 / 60.0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }

    // A test that tries several cases starts each on a fresh engine.
    void fresh() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
    }

    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
    // Owned by the engine, so it is stale after `fresh` until `start` runs again.
    ReviewModule* review = nullptr;
    engine::Ref<AndroidReviewManager> manager;
};

}  // namespace

TEST_F(ReviewPromptTest, TwoPressesMakeTwoRequestsEachWithItsOwnClient) {
    engine::LogCapture log;
    start();
    manager->ReviewRequest();
    // Holding the first client keeps it alive, so the comparison below is between two distinct
    // live objects.
    auto first = manager->_reviewManager;
    manager->ReviewRequest();
    auto second = manager->_reviewManager;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "the later request replaces the client";
    EXPECT_EQ(review->dialoguesShown(), 0) << "both steps complete in later frames";
    frames(4);
    // Replacing the client does not cancel the first request; both reach their dialogue.
    EXPECT_EQ(review->dialoguesShown(), 2);
    EXPECT_EQ(log.occurrences("Review Manager"), 2);
    EXPECT_FALSE(log.contains("Error"));
}

TEST_F(ReviewPromptTest, AFailedStepOnlyLogsAndShowsNothing) {
    struct Case {
        ReviewSettings settings;
        bool logsError;
    };
    // The first case fails the request, which logs a warning; the second fails the launch, which
    // logs none. Neither shows a dialogue.
    for (const Case c : {Case{{true, false}, true}, Case{{false, true}, false}}) {
        fresh();
        engine::LogCapture log;
        start(c.settings);
        manager->ReviewRequest();
        frames(4);
        EXPECT_EQ(review->dialoguesShown(), 0);
        EXPECT_EQ(log.contains(engine::LogLevel::Warning, "Error"), c.logsError)
            << "the launch's own failure is the store's business";
    }
}
