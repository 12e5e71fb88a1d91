/*
 * Checks two sides of the ads kit: how its settings are read from a JSON file, and which thread
 * its callbacks arrive on. The settings tests write a temporary file, read it back and inspect
 * both the values and the errors caught by a LogCapture created before the read. The threading
 * test loads one ad with main-thread delivery off and one with it on, then compares the thread ids
 * seen inside the callbacks.
 */
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/platform/NetworkReachability.h"
#include "kits/ads/AdsModule.h"
#include "kits/ads/AdsSettingsFile.h"
#include "kits/ads/InterstitialAd.h"
#include "kits/ads/MobileAds.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>

using kits::ads::AdsModule;
using kits::ads::AdsSettings;
using kits::ads::AdsSettingsFile;
using kits::ads::ConsentAnswer;
using kits::ads::RewardOrder;

namespace {

// The process id keeps test processes running side by side apart. Within one process every call
// reuses the same path. The stream is a temporary, so the text is flushed and closed before the
// path is returned.
std::filesystem::path writeSettings(const std::string& text) {
    auto file = std::filesystem::temp_directory_path() / ("ks-adnetwork-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << text;
    return file;
}

}  // namespace

TEST(AdNetworkSettings, UnknownKeysAndBadValuesAreNamedAndKeepTheirDefaults) {
    engine::LogCapture log;
    const auto file = writeSettings(
        R"({"fill": 0.25, "latency": -1, "rewardOrder": "closeThenEarn", "consent": "maybe", "fillrate": 1, "seed": 3})");
    const AdsSettings s = AdsSettingsFile::read(file);
    std::filesystem::remove(file);
    EXPECT_DOUBLE_EQ(s.fill, 0.25);
    EXPECT_EQ(s.rewardOrder, RewardOrder::CloseThenEarn);
    EXPECT_EQ(s.seed, 3u);
    EXPECT_DOUBLE_EQ(s.latency, AdsSettings{}.latency) << "a negative latency keeps the default";
    EXPECT_EQ(s.consent, ConsentAnswer::Form);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"latency\""));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"consent\""));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "unknown key \"fillrate\""));
    // One error for each bad entry: latency, consent and fillrate. The three good keys log
    // nothing.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3);
}

TEST(AdNetworkSettings, AFileThatIsNotJsonOrMissingLeavesTheDefaults) {
    engine::LogCapture log;
    const auto file = writeSettings("{fill: ");
    const AdsSettings broken = AdsSettingsFile::read(file);
    std::filesystem::remove(file);
    EXPECT_DOUBLE_EQ(broken.fill, 1.0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not valid JSON"));
    // Drops the parse error, so the count below covers only the second read, whose file has just
    // been removed.
    log.clear();
    const AdsSettings missing = AdsSettingsFile::read(file);
    EXPECT_DOUBLE_EQ(missing.latency, AdsSettings{}.latency);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0) << "no file is no error";
}

// The network answers from its own thread unless told to hand its events to the main thread;
// the start-up completion always comes from its thread.
TEST(AdNetwork, CallbacksComeFromTheNetworksThreadUnlessHandedToTheMainThread) {
    engine::Engine engine;
    engine::NetworkReachability::setOverride(true);
    AdsSettings s;
    s.latency = 0.0;
    auto& network = engine.addModule(std::make_unique<AdsModule>(s));
    const auto mainThread = std::this_thread::get_id();

    // The callback writes the plain thread id first and the atomic flag last, so once the main
    // thread sees the flag set it can read the id without a race. Load below follows the same
    // order.
    std::atomic<bool> initDone{false};
    std::thread::id initThread;
    kits::ads::MobileAds::initialize([&](kits::ads::InitializationStatus) {
        initThread = std::this_thread::get_id();
        initDone = true;
    });
    struct Load {
        std::atomic<bool> done{false};
        std::thread::id thread;
        bool gotAd = false;
    };
    auto load = [&](bool onMain, Load& out) {
        network.setRaiseAdEventsOnMainThread(onMain);
        kits::ads::InterstitialAd::load("unit", {}, [&out](std::shared_ptr<kits::ads::InterstitialAd> ad, auto) {
            out.thread = std::this_thread::get_id();
            out.gotAd = ad != nullptr;
            out.done = true;
        });
    };
    Load offMain, onMain;
    load(false, offMain);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // No frame runs in this loop, so both callbacks have to arrive without the engine's help.
    while (!(initDone && offMain.done) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    load(true, onMain);
    // Main-thread delivery needs frames to run. The five-second deadline is shared with the loop
    // above.
    while (!onMain.done && std::chrono::steady_clock::now() < deadline) {
        engine.frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The override is static state, so it is cleared before the ASSERT, which would leave the test
    // early on failure.
    engine::NetworkReachability::setOverride(std::nullopt);
    ASSERT_TRUE(initDone && offMain.done && onMain.done);
    EXPECT_EQ(initThread, network.networkThread());
    EXPECT_EQ(offMain.thread, network.networkThread());
    EXPECT_NE(offMain.thread, mainThread);
    EXPECT_EQ(onMain.thread, mainThread);
    EXPECT_TRUE(offMain.gotAd && onMain.gotAd);
}
