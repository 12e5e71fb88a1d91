/*
 * Checks that mission events and errors sent through the event manager reach both analytics
 * channels under the right names, and that start-up switches collection on. `start` registers the
 * types, adds the analytics module, creates the manager and runs one frame; after that a sent
 * event can be read back from each channel's list at once, in sending order. The tests for a
 * failing channel and for absent analytics skip `start` and set up what they need themselves.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "game/services/FireBaseEventManager.h"
#include "game/services/FirebaseInitilize.h"
#include "game/services/ServicesTypes.h"
#include "kits/analytics/AnalyticsModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::LogLevel;
using game::FireBaseEventManager;
using kits::analytics::AnalyticsModule;
using kits::analytics::AnalyticsSettings;
using kits::analytics::DependencyStatus;
using Names = std::vector<std::string>;

namespace {

// A gameplay scene's event manager with both analytics channels behind it.
class AnalyticsEventsTest : public ::testing::Test {
protected:
    // Settings are handed to the module when it is built, so a test chooses its failures before
    // calling this.
    void start(const AnalyticsSettings& settings = {}) {
        game::registerServicesTypes();
        analytics_ = &engine_.addModule(std::make_unique<AnalyticsModule>(settings));
        GameObject::create("Analytics")->addComponent<FireBaseEventManager>();
        engine_.frame(1.0 / 60.0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60.0);
    }
    const Names& sdk() const { return analytics_->sdk().events(); }
    const Names& engineChannel() const { return analytics_->engineChannel().events(); }

    engine::Engine engine_;
    AnalyticsModule* analytics_ = nullptr;
};

}  // namespace

TEST_F(AnalyticsEventsTest, MissionEventsCarryTheLastStartedMissionNumber) {
    start();
    auto events = FireBaseEventManager::Instance();
    ASSERT_TRUE(events);
    // No mission has started yet, so the number is still 0 and the name is Level_0_failed. Index 1
    // stores its second argument, and the one-argument calls reuse it: after (1, 3), index 2 gives
    // Level_3_completed.
    events->SendEvent(3);
    events->SendEvent(1, 3);
    events->SendEvent(2);
    events->SendEvent(1, 12);
    events->SendEvent(3);
    const Names expected = {"Level_0_failed", "Level_3_started", "Level_3_completed", "Level_12_started",
                            "Level_12_failed"};
    EXPECT_EQ(sdk(), expected);
    EXPECT_EQ(engineChannel(), expected);
}

TEST_F(AnalyticsEventsTest, UnknownIndexSendsAnEmptyNameAndErrorsAreTrimmed) {
    start();
    auto events = FireBaseEventManager::Instance();
    events->SendEvent(7);
    // An index without a name still stores its number, which is why `variable` ends at 4, and
    // still sends an event with an empty name.
    events->SendEvent(0, 4);
    events->SendError("  Shop purchase failed \t\n");
    // Only whitespace, so trimming leaves an empty string; it is sent all the same and makes the
    // fourth entry.
    events->SendError(" \t ");
    EXPECT_EQ(sdk(), (Names{"", "", "Shop purchase failed", ""}));
    EXPECT_EQ(events->variable, 4);
}

TEST_F(AnalyticsEventsTest, AFailingChannelIsLoggedAndTheOtherStillGetsEveryEvent) {
    struct Case {
        const char* what;
        bool sdkFails;
        const char* logLine;
    };
    for (const Case& c : {Case{"SDK down", true, "LogEvent the analytics SDK refused the event"},
                          Case{"engine analytics down", false,
                               "LogEvent engine analytics the engine analytics service refused the event"}}) {
        SCOPED_TRACE(c.what);
        // Each case builds its own engine because the settings differ and the fixture's engine
        // gets no module here.
        engine::Engine engine;
        AnalyticsSettings settings;
        settings.sdkFails = c.sdkFails;
        // Exactly one channel fails in a case, so the other one's list shows whether the failure
        // stopped delivery.
        settings.engineChannelFails = !c.sdkFails;
        auto& analytics = engine.addModule(std::make_unique<AnalyticsModule>(settings));
        auto events = GameObject::create("Analytics")->addComponent<FireBaseEventManager>();
        engine::LogCapture log;
        events->SendEvent(1, 5);
        events->SendEvent(2);
        const Names expected = {"Level_5_started", "Level_5_completed"};
        EXPECT_EQ(c.sdkFails ? analytics.engineChannel().events() : analytics.sdk().events(), expected);
        // One error for each of the two events: the failing channel is tried again for the second.
        EXPECT_EQ(log.count(LogLevel::Error), 2);
        EXPECT_TRUE(log.contains(LogLevel::Error, c.logLine));
    }
}

TEST_F(AnalyticsEventsTest, WithoutAnalyticsRunningEventsAreDroppedWithOneError) {
    engine::LogCapture log;
    auto events = GameObject::create("Analytics")->addComponent<FireBaseEventManager>();
    // `start` is not called, so there is no analytics module. Two events go out but one error is
    // expected, so the second is dropped silently.
    events->SendEvent(1, 2);
    events->SendEvent(2);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "analytics is not running"));
}

TEST_F(AnalyticsEventsTest, StartUpEnablesCollectionOnceTheDependenciesAreAvailable) {
    start();
    GameObject::create("Init")->addComponent<game::FirebaseInitilize>();
    // The first frame begins the dependency check and the second delivers its result, so
    // collection is still off in between.
    frames(1);
    EXPECT_FALSE(analytics_->sdk().collectionEnabled()) << "the check completes later";
    frames(1);
    EXPECT_TRUE(analytics_->sdk().collectionEnabled());
}

TEST_F(AnalyticsEventsTest, UnresolvedDependenciesAreLoggedWithTheStatusAndNothingMoreHappens) {
    AnalyticsSettings settings;
    settings.dependencyStatus = DependencyStatus::UnavailableMissing;
    start(settings);
    // Capturing starts after `start`, so the log covers just the initialiser's own run.
    engine::LogCapture log;
    GameObject::create("Init")->addComponent<game::FirebaseInitilize>();
    // One frame more than the successful check needs, so collection still being off is not a
    // matter of waiting too briefly.
    frames(3);
    EXPECT_FALSE(analytics_->sdk().collectionEnabled());
    EXPECT_TRUE(log.contains(LogLevel::Error, "Could not resolve all analytics dependencies: UnavailableMissing"));
    FireBaseEventManager::Instance()->SendEvent(1, 1);
    EXPECT_EQ(sdk(), Names{"Level_1_started"}) << "events are still logged to the SDK";
}
