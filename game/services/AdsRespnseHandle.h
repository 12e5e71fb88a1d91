#pragma once
#include "engine/core/EventList.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

#include <boost/describe/class.hpp>

#include <utility>
#include <vector>

namespace game {

class AdManager;

// The game's view of the ad network: loaded flags the panels read to enable their ad buttons, and
// the single reward flag a rewarded ad sets once the player has both earned the reward and closed
// the ad. Whoever asked for the ad grants its reward and clears canGiveReward. Optionally it shows
// an interstitial every timeForAd seconds of play.
class AdsRespnseHandle : public Singleton<AdsRespnseHandle> {
public:
    bool isTimeBaseAd = false;
    int timeForAd = 0;
    int durrantionOfLoadAd = 0;
    int nextAdShowTime = 0;
    bool isAdDue = false;
    bool isInsterstitialAdLoaded = false;
    bool isRewardedAdLoaded = false;
    bool isRewardAdCompleted = false;
    bool isRewardAdClose = false;
    bool canGiveReward = false;

    void start() override;
    void onDestroy() override;

    void InterstitialAdLoadedEvent();
    void InterstitialAdFailToLoadEvent();
    void InterstitialAdOpenEvent();
    void IntersititialAdCloseEvent();
    void RewardedAdLoadedEvent();
    void RewardedAdFailToLoadEvent();
    void RewardedAdFailToShowEvent();
    void RewardedAdOpenEvent();
    void RewardedAdCloseEvent();
    void RewardedAdEarnRewardEvent();

    void ShowInterstitialAd();
    void ShowRewardedAd();
    void LoadInterstitialAd();
    void LoadRewardAd();
    void GiveRewardToUser();

    engine::Routine AdTimer();

private:
    void connect(AdManager& ads);
    void grantReward();

    // (event list, listener id) on the surviving AdManager, taken off when this handler goes.
    std::vector<std::pair<engine::EventList*, int>> listeners_;
    engine::Ref<AdManager> connectedTo_;

public:
    BOOST_DESCRIBE_CLASS(AdsRespnseHandle, (Singleton<AdsRespnseHandle>),
                         (isTimeBaseAd, timeForAd, durrantionOfLoadAd, nextAdShowTime, isAdDue,
                          isInsterstitialAdLoaded, isRewardedAdLoaded, isRewardAdCompleted, isRewardAdClose,
                          canGiveReward, InterstitialAdLoadedEvent, InterstitialAdFailToLoadEvent,
                          InterstitialAdOpenEvent, IntersititialAdCloseEvent, RewardedAdLoadedEvent,
                          RewardedAdFailToLoadEvent, RewardedAdFailToShowEvent, RewardedAdOpenEvent,
                          RewardedAdCloseEvent, RewardedAdEarnRewardEvent, ShowInterstitialAd, ShowRewardedAd,
                          LoadInterstitialAd, LoadRewardAd, GiveRewardToUser),
                         (), ())
};

}  // namespace game
