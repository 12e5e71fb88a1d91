/*
 * Declares the component that game code asks for ads and listens to for their outcome. The request
 * and show methods return nothing; results come back through the event lists. AdsRespnseHandle
 * hooks those lists and, when it connects, also reads the two ad pointers to learn what is already
 * loaded. The flags and lists are public, so other code can reach them directly.
 */
#pragma once
#include "engine/core/EventList.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "kits/ads/AdRecords.h"
#include "kits/ads/ConsentController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kits::ads {
// Forward declarations are enough for the shared pointers below. A file that calls into an ad, as
// AdsRespnseHandle.cpp does with canShowAd, must include the full header itself.
class InterstitialAd;
class RewardedAd;
}  // namespace kits::ads

namespace game {

// The game's side of the ad network: gathers consent, starts the network, keeps one interstitial
// and one rewarded ad loaded, waits for the network when there is none, and reports every ad event
// as a named event. The first one survives scene changes; a later copy removes itself.
class AdManager : public Singleton<AdManager> {
public:
    inline static const std::string kTestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
    inline static const std::string kTestRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
    inline static const std::string kRequestKeyword = "motorbike";
    // One manager exists; set by the first, cleared when it goes.
    inline static bool isAlreadyLoad = false;
    // Unlike the constants above, this list can be changed while the game runs, and there is one
    // copy for the whole process.
    inline static std::vector<std::string> TestDeviceIds = {"SIMULATOR", "5A1CE2042946BFD00504AE29AB45717F"};

    engine::Ref<kits::ads::ConsentController> _consentController;
    bool isTestMode = true;
    bool isAdManagerInit = false;
    bool isInternetAvailable = false;
    bool isInternetCheckingStart = false;
    bool cannotShowOpenAppAd = false;
    std::string appIdAndroid = "";
    std::string appIdIOS = "";
    std::string interstitialAdIdAndroid = "";
    std::string interstitialAdIdIOS = "";
    std::string rewardedAdIdAndroid = "";
    std::string rewardedAdIdIOS = "";
    // Either pointer may be null, so test it before asking canShowAd. The two ad pointers are left
    // out of the class description at the end.
    std::shared_ptr<kits::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<kits::ads::RewardedAd> rewardedAd;

    // Listeners keep the address of a list together with the id addListener gave them, so these
    // lists must stay in place for as long as the manager lives. A listener with a shorter life
    // has to remove itself by that id.
    engine::EventList OnInterstitialAdLoadedEvent;
    engine::EventList OnInterstitialAdFailedToLoadEvent;
    engine::EventList OnInterstitialAdOpenEvent;
    engine::EventList OnInterstitialAdCloseEvent;
    engine::EventList OnRewardedAdLoadedEvent;
    engine::EventList OnRewardedAdFailedToLoadEvent;
    engine::EventList OnRewardedAdOpenEvent;
    engine::EventList OnRewardedAdFailedToShowEvent;
    // Closing and earning are separate events, and a listener must not count on which comes first.
    engine::EventList OnRewardedAdClosedEvent;
    engine::EventList OnUserEarnedRewardEvent;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void ShowInterstitialAd();
    void ShowRewardedAd();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    bool CheckInternetConnection() const;
    kits::ads::AdRequest CreateAdRequest() const;

private:
    bool canRequestAds() const;
    void startWithConsent();
    void consentGathered(const std::optional<std::string>& error);
    void InitializeAds();
    void initialised();
    void startNetworkWait();
    engine::Routine WaitForInternet();
    void interstitialLoaded(std::shared_ptr<kits::ads::InterstitialAd> ad, const std::optional<kits::ads::AdError>& error);
    void rewardedLoaded(std::shared_ptr<kits::ads::RewardedAd> ad, const std::optional<kits::ads::AdError>& error);

    bool kept_ = false;

public:
    // Names the members that reflection can see. A new public field or method stays invisible to
    // it until it is added here; the statics, the ad pointers, CreateAdRequest and the private
    // members are not listed.
    BOOST_DESCRIBE_CLASS(AdManager, (Singleton<AdManager>),
                         (_consentController, isTestMode, isAdManagerInit, isInternetAvailable, isInternetCheckingStart,
                          cannotShowOpenAppAd, appIdAndroid, appIdIOS, interstitialAdIdAndroid, interstitialAdIdIOS,
                          rewardedAdIdAndroid, rewardedAdIdIOS, OnInterstitialAdLoadedEvent,
                          OnInterstitialAdFailedToLoadEvent, OnInterstitialAdOpenEvent, OnInterstitialAdCloseEvent,
                          OnRewardedAdLoadedEvent, OnRewardedAdFailedToLoadEvent, OnRewardedAdOpenEvent,
                          OnRewardedAdFailedToShowEvent, OnRewardedAdClosedEvent, OnUserEarnedRewardEvent,
                          ShowInterstitialAd, ShowRewardedAd, RequestAndLoadInterstitialAd, RequestAndLoadRewardedAd,
                          CheckInternetConnection),
                         (), ())
};

}  // namespace game
