/*
 * Turns the manager's ad events into flags the game can poll, and passes the game's show and load
 * requests back to the manager. On start it hooks a handler to each event list and copies the
 * current load state; from then on the events keep the flags up to date. A reward needs two
 * events, earned and closed, which meet in grantReward. AdManager::Instance() is looked up and
 * tested on each request, so a request without a manager does nothing.
 */
#include "game/services/AdsRespnseHandle.h"

#include "engine/core/Log.h"
#include "game/services/AdManager.h"
#include "kits/ads/InterstitialAd.h"
#include "kits/ads/RewardedAd.h"

namespace game {

void AdsRespnseHandle::start() {
    if (auto ads = AdManager::Instance()) connect(*ads);
    startRoutine(AdTimer());
}

void AdsRespnseHandle::connect(AdManager& ads) {
    // Kept so that onDestroy can tell whether the manager, and with it the lists in listeners_,
    // still exists.
    connectedTo_ = engine::refOf(&ads);
    // The manager outlives this handler's scene: each listener holds a weak handle only.
    const auto self = engine::refOf(this);
    auto hook = [&](engine::EventList& event, void (AdsRespnseHandle::*handler)()) {
        // The handle is tested at each call because an event may still fire after this handler has
        // gone.
        const int id = event.addListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
        listeners_.emplace_back(&event, id);
    };
    hook(ads.OnInterstitialAdLoadedEvent, &AdsRespnseHandle::InterstitialAdLoadedEvent);
    hook(ads.OnInterstitialAdFailedToLoadEvent, &AdsRespnseHandle::InterstitialAdFailToLoadEvent);
    hook(ads.OnInterstitialAdOpenEvent, &AdsRespnseHandle::InterstitialAdOpenEvent);
    hook(ads.OnInterstitialAdCloseEvent, &AdsRespnseHandle::IntersititialAdCloseEvent);
    hook(ads.OnRewardedAdLoadedEvent, &AdsRespnseHandle::RewardedAdLoadedEvent);
    hook(ads.OnRewardedAdFailedToLoadEvent, &AdsRespnseHandle::RewardedAdFailToLoadEvent);
    hook(ads.OnRewardedAdFailedToShowEvent, &AdsRespnseHandle::RewardedAdFailToShowEvent);
    hook(ads.OnRewardedAdOpenEvent, &AdsRespnseHandle::RewardedAdOpenEvent);
    hook(ads.OnRewardedAdClosedEvent, &AdsRespnseHandle::RewardedAdCloseEvent);
    hook(ads.OnUserEarnedRewardEvent, &AdsRespnseHandle::RewardedAdEarnRewardEvent);
    // A manager that loaded its ads in an earlier scene has no new load to report.
    isInsterstitialAdLoaded = ads.interstitialAd && ads.interstitialAd->canShowAd();
    isRewardedAdLoaded = ads.rewardedAd && ads.rewardedAd->canShowAd();
}

void AdsRespnseHandle::onDestroy() {
    // The stored pointers lead into the manager itself. If it went first, its lists went with it
    // and must not be touched.
    if (connectedTo_) {
        for (auto& [event, id] : listeners_) event->removeListener(id);
    }
    listeners_.clear();
}

void AdsRespnseHandle::InterstitialAdLoadedEvent() { isInsterstitialAdLoaded = true; }
void AdsRespnseHandle::InterstitialAdFailToLoadEvent() { isInsterstitialAdLoaded = false; }
void AdsRespnseHandle::InterstitialAdOpenEvent() {}
// A closed interstitial is used up, so the next one is requested straight away.
void AdsRespnseHandle::IntersititialAdCloseEvent() { LoadInterstitialAd(); }
void AdsRespnseHandle::RewardedAdLoadedEvent() { isRewardedAdLoaded = true; }
void AdsRespnseHandle::RewardedAdFailToLoadEvent() { isRewardedAdLoaded = false; }
void AdsRespnseHandle::RewardedAdFailToShowEvent() { engine::logDebug("Rewarded Ad fail to show"); }
void AdsRespnseHandle::RewardedAdOpenEvent() {}

// The network reports the reward and the closing in either order; the second of the two pays.
void AdsRespnseHandle::RewardedAdCloseEvent() {
    // If the reward comes first, isRewardAdCompleted is set while isRewardAdClose is still false,
    // and nothing is granted; the closing then finds the mark and grants. In the other order,
    // RewardedAdEarnRewardEvent does the granting.
    isRewardAdClose = true;
    if (isRewardAdCompleted) grantReward();
}

void AdsRespnseHandle::RewardedAdEarnRewardEvent() {
    isRewardAdCompleted = true;
    if (isRewardAdClose) grantReward();
}

// Grants at once, without waiting for either event.
void AdsRespnseHandle::GiveRewardToUser() { grantReward(); }

// Both marks are cleared so that the next ad needs its own pair of events. canGiveReward stays set
// until the code that hands out the reward clears it.
void AdsRespnseHandle::grantReward() {
    isRewardAdCompleted = false;
    isRewardAdClose = false;
    canGiveReward = true;
    LoadRewardAd();
}

void AdsRespnseHandle::ShowInterstitialAd() {
    engine::logDebug("Interstitial ad requested");
    // Without a loaded ad this call only starts a load. Nothing is shown when that load arrives;
    // the caller has to ask again.
    if (!isInsterstitialAdLoaded) {
        LoadInterstitialAd();
        return;
    }
    if (auto ads = AdManager::Instance()) ads->ShowInterstitialAd();
}

void AdsRespnseHandle::ShowRewardedAd() {
    engine::logDebug("Rewarded ad requested");
    if (auto ads = AdManager::Instance()) ads->ShowRewardedAd();
}

void AdsRespnseHandle::LoadInterstitialAd() {
    if (auto ads = AdManager::Instance()) ads->RequestAndLoadInterstitialAd();
}

void AdsRespnseHandle::LoadRewardAd() {
    if (auto ads = AdManager::Instance()) ads->RequestAndLoadRewardedAd();
    isRewardAdCompleted = false;
}

// Game time: the loop stands still while the game is paused.
engine::Routine AdsRespnseHandle::AdTimer() {
    // Read once, when the routine begins: setting the flag later does not start the timer.
    if (!isTimeBaseAd) co_return;
    while (true) {
        co_await engine::WaitForSeconds(static_cast<float>(durrantionOfLoadAd));
        if (!isInsterstitialAdLoaded) LoadInterstitialAd();
        // The two waits add up to timeForAd. With timeForAd 60 and durrantionOfLoadAd 45, a
        // missing ad is requested after 45 s and the show follows 15 s later. durrantionOfLoadAd
        // must not exceed timeForAd, or this wait turns negative.
        co_await engine::WaitForSeconds(static_cast<float>(timeForAd - durrantionOfLoadAd));
        ShowInterstitialAd();
    }
}

}  // namespace game
