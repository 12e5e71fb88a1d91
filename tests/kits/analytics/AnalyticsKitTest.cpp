/*
 * Exercises the analytics module's two event channels and its dependency check. Events sent to
 * either channel are kept in that channel's own list, logged, and appended to one shared JSON
 * lines file, while dependency results are delivered by later engine frames. The fixture supplies
 * a temporary directory and an engine, and tests that need frames add the module to that engine
 * first.
 */
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "kits/analytics/AnalyticsModule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kits::analytics;

namespace {

class AnalyticsKitTest : public ::testing::Test {
protected:
    AnalyticsKitTest() {
        // Process id plus test name gives each test its own directory, so neither parallel
        // processes nor earlier tests can leave events in its file.
        dir_ = std::filesystem::temp_directory_path() /
               ("ks-analytics-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    ~AnalyticsKitTest() override { std::filesystem::remove_all(dir_); }

    // The engine takes ownership of the module, so the returned reference is good only while
    // engine_ lives.
    AnalyticsModule& addModule(const AnalyticsSettings& settings) {
        return engine_.addModule(std::make_unique<AnalyticsModule>(settings));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60.0);
    }
    // A line that is not valid JSON makes parse throw and fails the test. A missing file gives an
    // empty list, which the caller has to catch by checking the size.
    std::vector<nlohmann::json> fileLines(const std::filesystem::path& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    std::filesystem::path dir_;
    engine::Engine engine_;
};

}  // namespace

TEST_F(AnalyticsKitTest, EventsAreKeptInOrderLoggedAndWrittenAsJsonLines) {
    AnalyticsSettings settings;
    settings.eventsFile = dir_ / "events.jsonl";
    auto& analytics = addModule(settings);
    engine::LogCapture log;

    // The same name goes to both channels, so the checks can tell the separate lists (two events
    // and one) from the file, which holds all three in the order they were sent.
    analytics.sdk().logEvent("Level_1_started");
    analytics.engineChannel().customEvent("Level_1_started");
    analytics.sdk().logEvent("Level_1_failed");

    EXPECT_EQ(analytics.sdk().events(), (std::vector<std::string>{"Level_1_started", "Level_1_failed"}));
    EXPECT_EQ(analytics.engineChannel().events(), std::vector<std::string>{"Level_1_started"});
    EXPECT_TRUE(log.contains("Analytics SDK event \"Level_1_failed\""));
    EXPECT_TRUE(log.contains("Engine analytics event \"Level_1_started\""));
    // The module is still alive here, so the lines must already have reached the file rather than
    // waiting for shutdown.
    const auto lines = fileLines(settings.eventsFile);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"channel", "Analytics SDK"}, {"event", "Level_1_started"}}));
    EXPECT_EQ(lines[1], (nlohmann::json{{"channel", "Engine analytics"}, {"event", "Level_1_started"}}));
    EXPECT_EQ(lines[2]["event"], "Level_1_failed");
}

TEST_F(AnalyticsKitTest, AFailingChannelRefusesAndRecordsNothingWhileTheOtherWorks) {
    struct Case {
        const char* what;
        bool sdkFails;
        bool engineFails;
    };
    for (const Case& c : {Case{"SDK fails", true, false}, Case{"engine channel fails", false, true}}) {
        SCOPED_TRACE(c.what);
        AnalyticsSettings settings;
        settings.sdkFails = c.sdkFails;
        settings.engineChannelFails = c.engineFails;
        // A fresh module for each case starts with empty lists, and no engine is needed because a
        // refusal is thrown straight from the call. With sdkFails set, the SDK list stays at 0
        // while the engine channel's reaches 1; the second case is the mirror image.
        AnalyticsModule analytics(settings);
        if (c.sdkFails) EXPECT_THROW(analytics.sdk().logEvent("x"), std::runtime_error);
        else EXPECT_NO_THROW(analytics.sdk().logEvent("x"));
        if (c.engineFails) EXPECT_THROW(analytics.engineChannel().customEvent("x"), std::runtime_error);
        else EXPECT_NO_THROW(analytics.engineChannel().customEvent("x"));
        EXPECT_EQ(analytics.sdk().events().size(), c.sdkFails ? 0u : 1u);
        EXPECT_EQ(analytics.engineChannel().events().size(), c.engineFails ? 0u : 1u);
    }
}

TEST_F(AnalyticsKitTest, DependencyCheckCompletesOnALaterFrameWithTheConfiguredStatus) {
    AnalyticsSettings settings;
    settings.dependencyStatus = DependencyStatus::UnavailableUpdateRequired;
    auto& analytics = addModule(settings);
    frames(1);
    std::vector<DependencyStatus> results;
    analytics.sdk().checkAndFixDependencies([&](DependencyStatus s) { results.push_back(s); });
    EXPECT_TRUE(results.empty()) << "not synchronously";
    frames(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], DependencyStatus::UnavailableUpdateRequired);
    // Further frames must not call the callback again, so the count stays at 1.
    frames(2);
    EXPECT_EQ(results.size(), 1u) << "delivered once";
}

TEST_F(AnalyticsKitTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    auto& analytics = addModule({});
    engine::LogCapture log;
    bool secondRan = false;
    // The throwing callback is registered first, so secondRan shows that its exception does not
    // cost the next one its turn.
    analytics.sdk().checkAndFixDependencies([](DependencyStatus) { throw std::runtime_error("game bug"); });
    analytics.sdk().checkAndFixDependencies([&](DependencyStatus) { secondRan = true; });
    frames(2);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "game bug"));
    EXPECT_TRUE(secondRan);
}

TEST_F(AnalyticsKitTest, AnEventsFileThatCannotBeWrittenIsReportedOnceAndEventsStayInMemory) {
    AnalyticsSettings settings;
    // Opening a directory for writing fails whatever the user's permissions, so the failure also
    // occurs when the tests run as root.
    settings.eventsFile = dir_;  // a folder, not a file
    auto& analytics = addModule(settings);
    engine::LogCapture log;
    analytics.sdk().logEvent("a");
    analytics.sdk().logEvent("b");
    EXPECT_EQ(analytics.sdk().events(), (std::vector<std::string>{"a", "b"}));
    // Two events but one error: the failure is not reported again for the second event.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "events cannot be written to " + dir_.string()));
}
