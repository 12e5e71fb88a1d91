#pragma once
#include "game/core/Singleton.h"

#include <boost/describe/class.hpp>

namespace game {

// The game's view of the ad network: loaded flags the panels read to enable their ad buttons, and
// the single reward flag a rewarded ad sets once the player has both earned the reward and closed
// the ad. Whoever asked for the ad grants its reward and clears canGiveReward.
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

    // The ad network is not part of the game yet: both requests are logged and show nothing.
    void ShowInterstitialAd();
    void ShowRewardedAd();

    BOOST_DESCRIBE_CLASS(AdsRespnseHandle, (Singleton<AdsRespnseHandle>),
                         (isTimeBaseAd, timeForAd, durrantionOfLoadAd, nextAdShowTime, isAdDue,
                          isInsterstitialAdLoaded, isRewardedAdLoaded, isRewardAdCompleted, isRewardAdClose,
                          canGiveReward, ShowInterstitialAd, ShowRewardedAd),
                         (), ())
};

}  // namespace game
