/*
 * Keeps one ad manager alive across scene loads, gathers the user's consent, starts the ads
 * library, and loads and shows interstitial and rewarded ads. Control passes from awake through
 * start and the consent steps to InitializeAds, whose completion requests the first ad of each
 * kind. When a request finds no network, a routine polls until it returns. Results go out as
 * events, and callbacks test their reference to the manager first, so an answer that arrives after
 * its destruction is dropped.
 */
#include "game/services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/platform/NetworkReachability.h"
#include "game/core/PrefKeys.h"
#include "kits/ads/InterstitialAd.h"
#include "kits/ads/MobileAds.h"
#include "kits/ads/RewardedAd.h"

namespace game {

using kits::ads::AdError;
using kits::ads::AdValue;
using kits::ads::InterstitialAd;
using kits::ads::MobileAds;
using kits::ads::RewardedAd;

void AdManager::awake() {
    if (isAlreadyLoad) {
        // The copy that came with a reloaded scene: out of sight at once, so nothing finds it.
        gameObject().setActive(false);
        engine::Object::destroy(gameObjectRef());
        return;
    }
    isAlreadyLoad = true;
    // Tells the surviving manager from a duplicate, whose start and onDestroy must have no effect.
    kept_ = true;
    engine::Object::dontDestroyOnLoad(gameObjectRef());
}

void AdManager::start() {
    if (!kept_) return;
    if (CheckInternetConnection()) {
        startWithConsent();
        return;
    }
    // Offline, both state flags stay false until initialised sets them together.
    isAdManagerInit = false;
    isInternetAvailable = false;
    startNetworkWait();
}

void AdManager::onDestroy() {
    // Only the survivor clears the flag. If a duplicate did so, the copy in the next loaded scene
    // would also keep itself.
    if (kept_) isAlreadyLoad = false;
}

bool AdManager::CheckInternetConnection() const { return engine::NetworkReachability::reachable(); }

bool AdManager::canRequestAds() const { return _consentController && _consentController->CanRequestAds(); }

void AdManager::startWithConsent() {
    // When the controller already permits ads, loading begins now instead of waiting for the
    // gathering below to finish.
    if (canRequestAds()) InitializeAds();
    if (!_consentController) {
        engine::logError("AdManager on {}: no consent controller is wired; no ads are requested", gameObject().path());
        return;
    }
    engine::logDebug("Gathering the user's ad consent");
    _consentController->GatherConsent([self = engine::refOf(this)](std::optional<std::string> error) {
        if (self) self->consentGathered(error);
    });
}

void AdManager::consentGathered(const std::optional<std::string>& error) {
    if (error) {
        engine::logError("Failed to gather consent with error: {}", *error);
        keys::Consent.write(0);
    } else {
        engine::logDebug("Ad consent has been updated");
    }
    // Asked after a failure too, because the controller's answer decides, not the outcome of this
    // gathering.
    if (canRequestAds()) InitializeAds();
}

void AdManager::InitializeAds() {
    MobileAds::setiOSAppPauseOnBackground(true);
    MobileAds::setRaiseAdEventsOnMainThread(true);
    TestDeviceIds = {"SIMULATOR"};
    MobileAds::setRequestConfiguration({-1, TestDeviceIds});
    // Completion comes on the network's thread; only a weak handle crosses it.
    MobileAds::initialize([self = engine::refOf(this)](kits::ads::InitializationStatus) {
        // initialised changes members and starts loads without a lock, so it has to run on the
        // main thread. The reference is also tested there, just before use.
        MobileAds::runOnMainThread([self] {
            if (self) self->initialised();
        });
    });
}

void AdManager::initialised() {
    isAdManagerInit = true;
    isInternetAvailable = true;
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
}

kits::ads::AdRequest AdManager::CreateAdRequest() const { return kits::ads::AdRequest{{kRequestKeyword}}; }

void AdManager::RequestAndLoadInterstitialAd() {
    // A stored 1 stops interstitial requests before any network check. Rewarded requests have no
    // such test, so they go on for players with this key set.
    if (keys::No_Ads.read(0) == 1) return;
    if (!CheckInternetConnection()) {
        startNetworkWait();
        return;
    }
    const std::string unit = isTestMode ? kTestInterstitialUnit : interstitialAdIdAndroid;
    // The old ad is released before the new load begins, so until the answer arrives
    // ShowInterstitialAd finds nothing and only logs.
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd.reset();
    }
    InterstitialAd::load(unit, CreateAdRequest(),
                         [self = engine::refOf(this)](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                             if (self) self->interstitialLoaded(std::move(ad), error);
                         });
}

void AdManager::interstitialLoaded(std::shared_ptr<InterstitialAd> ad, const std::optional<AdError>& error) {
    // An error and a null ad count alike as failure. No retry starts here; the failure event is
    // the only signal sent out.
    if (error || !ad) {
        engine::logDebug("Interstitial ad failed to load: {}", error ? error->message : "no ad");
        OnInterstitialAdFailedToLoadEvent.invoke();
        return;
    }
    interstitialAd = ad;
    OnInterstitialAdLoadedEvent.invoke();
    // The handlers capture the manager and not the ad: an ad whose own handler held a shared
    // pointer to it would keep itself alive.
    const auto self = engine::refOf(this);
    ad->onOpened = [self] {
        if (!self) return;
        self->OnInterstitialAdOpenEvent.invoke();
        self->cannotShowOpenAppAd = true;
    };
    ad->onClosed = [self] {
        if (self) self->OnInterstitialAdCloseEvent.invoke();
    };
    // A failed show is only logged; this handler raises no event.
    ad->onShowFailed = [](const AdError& e) { engine::logDebug("Interstitial ad failed to show with error: {}", e.message); };
    ad->onPaid = [](const AdValue& v) {
        engine::logDebug("{0} (currency: {1}, value: {2}", "Interstitial ad received a paid event.", v.currencyCode, v.value);
    };
}

void AdManager::RequestAndLoadRewardedAd() {
    if (!CheckInternetConnection()) {
        startNetworkWait();
        return;
    }
    const std::string unit = isTestMode ? kTestRewardedUnit : rewardedAdIdAndroid;
    // As with interstitials, the held ad is given up before its replacement is known to load, so a
    // failed load leaves no rewarded ad from before.
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    RewardedAd::load(unit, CreateAdRequest(),
                     [self = engine::refOf(this)](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
                         if (self) self->rewardedLoaded(std::move(ad), error);
                     });
}

void AdManager::rewardedLoaded(std::shared_ptr<RewardedAd> ad, const std::optional<AdError>& error) {
    if (error || !ad) {
        engine::logDebug("Rewarded ad failed to load: {}", error ? error->message : "no ad");
        OnRewardedAdFailedToLoadEvent.invoke();
        return;
    }
    rewardedAd = ad;
    OnRewardedAdLoadedEvent.invoke();
    const auto self = engine::refOf(this);
    ad->onOpened = [self] {
        if (!self) return;
        self->OnRewardedAdOpenEvent.invoke();
        self->cannotShowOpenAppAd = true;
    };
    ad->onClosed = [self] {
        if (self) self->OnRewardedAdClosedEvent.invoke();
    };
    ad->onShowFailed = [](const AdError& e) { engine::logDebug("Rewarded ad failed to show with error: {}", e.message); };
    ad->onPaid = [](const AdValue& v) {
        engine::logDebug("{0} (currency: {1}, value: {2}", "Rewarded ad received a paid event.", v.currencyCode, v.value);
    };
}

void AdManager::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->canShowAd()) {
        interstitialAd->show();
        return;
    }
    engine::logDebug("Interstitial ad is not ready yet.");
}

void AdManager::ShowRewardedAd() {
    if (!rewardedAd) {
        engine::logDebug("Rewarded ad is not ready yet.");
        return;
    }
    // The reward event comes from this callback alone, not from onClosed, so a listener that
    // grants something should wait for it and not for the closing. The reward's content is not
    // passed on.
    rewardedAd->show([self = engine::refOf(this)](kits::ads::Reward) {
        if (self) self->OnUserEarnedRewardEvent.invoke();
    });
}

void AdManager::startNetworkWait() {
    // Both request methods can land here one after the other; a wait already under way serves them
    // both.
    if (isInternetCheckingStart) return;
    startRoutine(WaitForInternet());
}

// One wait at a time; once the network is back, whatever is missing is asked for again.
engine::Routine AdManager::WaitForInternet() {
    // The connection is tested before the first suspension, so if the network is already back the
    // work below runs without waiting a frame.
    isInternetCheckingStart = true;
    while (!CheckInternetConnection()) co_await engine::WaitForNextFrame{};
    if (isAdManagerInit) {
        // An ad that can still be shown is kept, because requesting another would destroy it
        // first. For example, with a ready interstitial and no rewarded ad, only the rewarded one
        // is requested.
        if (!interstitialAd || !interstitialAd->canShowAd()) RequestAndLoadInterstitialAd();
        if (!rewardedAd || !rewardedAd->canShowAd()) RequestAndLoadRewardedAd();
    } else {
        InitializeAds();
    }
    isInternetCheckingStart = false;
}

}  // namespace game
