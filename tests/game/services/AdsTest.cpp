/*
 * Runs the game's ad manager and a scene's ad handle against a simulated network, checking
 * loading, showing, rewards, consent, offline starts and teardown. `start` adds the network
 * module, wires the manager to its consent controller, creates the handle and runs one frame;
 * requests then go from handle to manager to network, and answers come back as manager events that
 * set the handle's flags. Two clocks are in play: a frame advances game time by 1/60 s, while the
 * network answers on real time, so tests wait with `until` instead of counting frames for a load.
 * `AdManager::isAlreadyLoad` and the reachability override are static state, set again for every
 * test.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/platform/NetworkReachability.h"
#include "game/services/AdManager.h"
#include "game/services/AdsRespnseHandle.h"
#include "game/services/ServicesTypes.h"
#include "kits/ads/AdsModule.h"
#include "kits/ads/AdsTypes.h"
#include "kits/ads/ConsentController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <thread>

using engine::GameObject;
using engine::LogLevel;
using game::AdManager;
using game::AdsRespnseHandle;
using kits::ads::AdsModule;
using kits::ads::AdsSettings;
using kits::ads::ConsentAnswer;
using kits::ads::RewardOrder;

namespace {

// Zero latency and tenth-of-a-second ads keep the waits well inside the five seconds that `until`
// allows. Tests copy these settings and change one field before passing them to `start`.
AdsSettings quick() {
    AdsSettings s;
    s.latency = 0.0;
    s.consent = ConsentAnswer::Accept;
    s.interstitialSeconds = 0.1;
    s.rewardedSeconds = 0.1;
    s.rewardedCloseSeconds = 0.1;
    return s;
}

// The surviving AdManager with its consent controller and a scene's AdsRespnseHandle, on the
// stand-in network with no latency.
class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        game::registerServicesTypes();
        kits::ads::registerAdsTypes();
        // The flag is static and outlives an engine. Left set by an earlier test, it would make
        // this test's manager look like a second copy, which removes itself.
        AdManager::isAlreadyLoad = false;
        engine::NetworkReachability::setOverride(true);
    }
    ~AdsTest() override { engine::NetworkReachability::setOverride(std::nullopt); }

    void start(const AdsSettings& s = quick()) {
        // The module goes in before the objects that use it, and the consent controller is
        // assigned before the first frame runs.
        network = &engine_->addModule(std::make_unique<AdsModule>(s));
        auto go = GameObject::create("AdManager");
        auto consent = go->addComponent<kits::ads::ConsentController>();
        manager = go->addComponent<AdManager>();
        manager->_consentController = consent;
        handle = GameObject::create("AdsRespnseHandle")->addComponent<AdsRespnseHandle>();
        frame();
    }
    void frame() {
        engine_->frame(1.0 / 60.0);
        // Gives the network real time to answer. Game time may run ahead: sixty frames make one
        // game second but can pass in little more than 60 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Frames until `done` holds; the network answers on real time.
    bool until(const std::function<bool()>& done, double seconds = 5.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the clock and before a frame, so one that already holds
        // returns true without advancing the game.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
        }
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // The reference is tested first because it turns false once the handle's object has been
    // destroyed.
    bool bothLoaded() const { return handle && handle->isInsterstitialAdLoaded && handle->isRewardedAdLoaded; }
    int loadedOfKind(const std::string& kind) const {
        int n = 0;
        const nlohmann::json state = network->describe();
        for (const auto& ad : state["loaded"])
            if (ad["kind"] == kind) ++n;
        return n;
    }

    // A test that tries several cases starts each on a fresh engine.
    void fresh() {
        // The old engine is destroyed before the new one is built; a plain assignment would have
        // both alive for a moment. `network` points into the old engine until `start` sets it
        // again.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        AdManager::isAlreadyLoad = false;
    }

    // Declared ahead of the references below, so it is destroyed after them. It also owns the
    // module that `network` points to.
    std::unique_ptr<engine::Engine> engine_ = std::make_unique<engine::Engine>();
    AdsModule* network = nullptr;
    engine::Ref<AdManager> manager;
    engine::Ref<AdsRespnseHandle> handle;
};

}  // namespace

TEST_F(AdsTest, EveryAdEventReachesTheGameOnTheMainThread) {
    start();
    // The test body calls `frame` itself, so its own thread is the main thread that the listeners
    // compare against.
    const auto mainThread = std::this_thread::get_id();
    int offMain = 0;
    int calls = 0;
    for (engine::EventList* e : {&manager->OnInterstitialAdLoadedEvent, &manager->OnInterstitialAdOpenEvent,
                                 &manager->OnInterstitialAdCloseEvent, &manager->OnRewardedAdLoadedEvent,
                                 &manager->OnRewardedAdOpenEvent, &manager->OnRewardedAdClosedEvent,
                                 &manager->OnUserEarnedRewardEvent}) {
        e->addListener([&] {
            ++calls;
            if (std::this_thread::get_id() != mainThread) ++offMain;
        });
    }
    ASSERT_TRUE(until([&] { return bothLoaded(); }));
    EXPECT_TRUE(manager->isAdManagerInit);
    EXPECT_TRUE(manager->isInternetAvailable);
    handle->ShowInterstitialAd();
    EXPECT_TRUE(network->showing());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the game stands still under the ad";
    // Changes the time scale while the ad is up, as a newly started scene would. The next frame
    // must force it back to 0 yet remember 0.5 for when the ad closes.
    engine::Time::setTimeScale(0.5f);
    frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "a scene starting under the ad is held too";
    // Waits for the replacement as well as the closing: the shown interstitial is used up, and a
    // count of 1 means the next has loaded.
    ASSERT_TRUE(until([&] { return !network->showing() && loadedOfKind("interstitial") == 1; }));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "and gets its own time scale back";
    engine::Time::setTimeScale(1.0f);
    EXPECT_TRUE(manager->cannotShowOpenAppAd);
    handle->ShowRewardedAd();
    ASSERT_TRUE(until([&] { return handle->canGiveReward; }));
    // The interstitial gives four calls (loaded, opened, closed, loaded again) and the rewarded ad
    // four (loaded, opened, closed, earned). A rewarded reload can add a ninth, hence a lower
    // bound.
    EXPECT_GE(calls, 8);
    EXPECT_EQ(offMain, 0);
}

// The network reports the reward and the closing in either order; either way exactly one grant.
TEST_F(AdsTest, AWatchedRewardedAdGrantsOnceWhicheverSignalComesLast) {
    for (RewardOrder order : {RewardOrder::EarnThenClose, RewardOrder::CloseThenEarn}) {
        SCOPED_TRACE(order == RewardOrder::EarnThenClose ? "earn, then close" : "close, then earn");
        fresh();
        auto s = quick();
        s.rewardOrder = order;
        start(s);
        ASSERT_TRUE(until([&] { return bothLoaded(); }));
        int grants = 0;
        handle->ShowRewardedAd();
        const bool ended = until([&] {
            // Taking the flag down at each check lets a repeated grant raise it again and be
            // counted.
            if (handle->canGiveReward) {
                ++grants;
                handle->canGiveReward = false;
            }
            return grants > 0 && !network->showing() && loadedOfKind("rewarded") == 1;
        });
        ASSERT_TRUE(ended);
        // Nothing clears the flag during these frames, so a late second grant would still be
        // standing at the check below.
        frames(20);
        EXPECT_FALSE(handle->canGiveReward) << "no second grant";
        EXPECT_EQ(grants, 1);
        // Both halves of the pair are down again after the grant, so the next ad starts from
        // nothing.
        EXPECT_FALSE(handle->isRewardAdClose);
        EXPECT_FALSE(handle->isRewardAdCompleted);
    }
}

TEST_F(AdsTest, ARewardedAdClosedEarlyPaysOnlyWhenTheRewardSignalFollows) {
    start();
    ASSERT_TRUE(until([&] { return bothLoaded(); }));
    handle->ShowRewardedAd();
    ASSERT_TRUE(network->presenter().close()) << "the player leaves before the countdown ends";
    frames(10);
    EXPECT_TRUE(handle->isRewardAdClose);
    EXPECT_FALSE(handle->canGiveReward);
    // The handler is called directly to stand for a late signal. The close is already remembered
    // in `isRewardAdClose`, so this completes the pair.
    handle->RewardedAdEarnRewardEvent();
    EXPECT_TRUE(handle->canGiveReward) << "a late reward signal alone grants";
    handle->canGiveReward = false;
    // Raises the flag with no further close or earn signal.
    handle->GiveRewardToUser();
    EXPECT_TRUE(handle->canGiveReward);
}

TEST_F(AdsTest, NoAdsNeverLoadsAnInterstitialButRewardedAdsWork) {
    engine::Prefs::setInt("No_Ads", 1);
    start();
    // Waits for the rewarded ad alone, since `bothLoaded` cannot become true with No_Ads set.
    ASSERT_TRUE(until([&] { return handle->isRewardedAdLoaded; }));
    // Showing with nothing loaded normally asks for a load, so one try could pass while a later
    // one found an ad. Repeating with frames between rules that out.
    for (int i = 0; i < 3; ++i) {
        handle->ShowInterstitialAd();
        frames(5);
        EXPECT_FALSE(network->showing());
    }
    EXPECT_EQ(loadedOfKind("interstitial"), 0);
    EXPECT_FALSE(handle->isInsterstitialAdLoaded);
    handle->ShowRewardedAd();
    EXPECT_TRUE(network->showing());
}

TEST_F(AdsTest, ShowingAnInterstitialWithNoneLoadedAsksForOneAndShowsNothing) {
    auto s = quick();
    // With a fill of 0 no request brings an ad, so the manager finishes initialising with nothing
    // loaded. Raising it to 1 later lets the next request succeed.
    s.fill = 0.0;
    start(s);
    ASSERT_TRUE(until([&] { return manager->isAdManagerInit; }));
    frames(5);
    EXPECT_FALSE(handle->isInsterstitialAdLoaded);
    network->settings().fill = 1.0;
    handle->ShowInterstitialAd();
    EXPECT_FALSE(network->showing());
    ASSERT_TRUE(until([&] { return handle->isInsterstitialAdLoaded; })) << "the show asked for a load";
    // The ad that arrives is kept for the next show; the earlier request does not open it late.
    EXPECT_FALSE(network->showing());
}

TEST_F(AdsTest, StartingOfflineWaitsOnceAndInitialisesOnReturnWithoutConsent) {
    engine::LogCapture log;
    // Must come before `start`, because the fixture's constructor has set the network as
    // reachable.
    engine::NetworkReachability::setOverride(false);
    start();
    frames(5);
    EXPECT_FALSE(manager->isAdManagerInit);
    EXPECT_FALSE(manager->isInternetAvailable);
    EXPECT_TRUE(manager->isInternetCheckingStart);
    // The start-up wait is already running, so these two requests must join it and not begin waits
    // of their own.
    manager->RequestAndLoadInterstitialAd();
    manager->RequestAndLoadRewardedAd();
    frames(5);
    EXPECT_FALSE(network->initialized()) << "nothing is asked for while offline";
    engine::NetworkReachability::setOverride(true);
    ASSERT_TRUE(until([&] { return bothLoaded(); }));
    EXPECT_FALSE(manager->isInternetCheckingStart);
    int inits = 0;
    for (const auto& line : log.lines())
        if (line.text.find("Ad network: initialising") != std::string::npos) ++inits;
    EXPECT_EQ(inits, 1) << "three waits asked for, one ran";
    EXPECT_FALSE(log.contains("Gathering the user's ad consent"));
}

TEST_F(AdsTest, ConsentFailureIsLoggedAndStoredAndDeclineStillLoadsAds) {
    struct Case {
        ConsentAnswer answer;
        bool loads;
    };
    for (const Case c : {Case{ConsentAnswer::Error, false}, Case{ConsentAnswer::Decline, true}}) {
        fresh();
        engine::LogCapture log;
        // A marker value that shows who writes the key: a consent error replaces 5 with 0, while
        // declining leaves 5 in place.
        engine::Prefs::setInt("Consent", 5);
        auto s = quick();
        s.consent = c.answer;
        start(s);
        frames(30);
        if (c.loads) {
            EXPECT_TRUE(until([&] { return bothLoaded(); }));
            EXPECT_EQ(engine::Prefs::getInt("Consent"), 5);
        } else {
            EXPECT_TRUE(log.contains(LogLevel::Error, "Failed to gather consent with error: The consent form"));
            EXPECT_EQ(engine::Prefs::getInt("Consent"), 0);
            EXPECT_FALSE(network->initialized());
        }
    }
}

TEST_F(AdsTest, CallbacksAfterTheAskingSceneIsGoneAreIgnored) {
    start();
    ASSERT_TRUE(until([&] { return bothLoaded(); }));
    engine::Object::destroy(handle->gameObjectRef());
    frame();
    EXPECT_FALSE(handle);
    // The destroyed handle must have taken its listeners off, as the manager outlives it and goes
    // on raising events.
    EXPECT_EQ(manager->OnRewardedAdLoadedEvent.listenerCount(), 0);
    manager->ShowRewardedAd();
    ASSERT_TRUE(until([&] { return !network->showing(); }));
    // A load in flight when the manager itself goes lands on nothing.
    network->settings().latency = 0.05;
    manager->RequestAndLoadInterstitialAd();
    engine::Object::destroy(manager->gameObjectRef());
    frame();
    EXPECT_FALSE(manager);
    // Twice the 50 ms latency, so the answer has arrived before the next frames empty the queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    frames(3);
    EXPECT_TRUE(network->mainThreadQueue()->empty());
}

TEST_F(AdsTest, TheTimedLoopAsksAheadAndShowsOnGameTimeOnly) {
    auto s = quick();
    s.fill = 0.0;
    start(s);
    ASSERT_TRUE(until([&] { return manager->isAdManagerInit; }));
    frames(3);
    // With the first handle gone, a load or show from here on can come only from the timed one.
    engine::Object::destroy(handle->gameObjectRef());
    frame();
    auto timed = GameObject::create("Timed")->addComponent<AdsRespnseHandle>();
    timed->isTimeBaseAd = true;
    timed->timeForAd = 2;
    timed->durrantionOfLoadAd = 1;
    network->settings().fill = 1.0;
    frame();
    engine::Time::setTimeScale(0.0f);
    // 150 frames are 2.5 s of unscaled time, past both the 1 s and 2 s marks, so a loop that
    // ignored the time scale would have asked by now.
    frames(150);
    EXPECT_FALSE(timed->isInsterstitialAdLoaded) << "paused, the loop asks for nothing";
    engine::Time::setTimeScale(1.0f);
    ASSERT_TRUE(until([&] { return timed->isInsterstitialAdLoaded; }, 3.0)) << "a second in, the missing ad is asked for";
    EXPECT_FALSE(network->showing());
    EXPECT_TRUE(until([&] { return network->showing(); }, 3.0)) << "two seconds in, it shows";
}

TEST_F(AdsTest, ALaterManagerRemovesItselfAndTheFirstKeepsItsAds) {
    start();
    ASSERT_TRUE(until([&] { return bothLoaded(); }));
    auto copy = GameObject::create("AdManager")->addComponent<AdManager>();
    // The copy is deactivated while it is being added, before a frame has run; its destruction
    // shows only after the next frame.
    EXPECT_FALSE(copy->gameObject().activeSelf()) << "out of sight at once";
    frame();
    EXPECT_FALSE(copy);
    ASSERT_TRUE(manager);
    EXPECT_EQ(AdManager::Instance().get(), manager.get());
    EXPECT_TRUE(manager->rewardedAd != nullptr);
}
