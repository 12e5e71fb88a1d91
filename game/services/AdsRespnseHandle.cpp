#include "game/services/AdsRespnseHandle.h"

#include "engine/core/Log.h"

namespace game {

void AdsRespnseHandle::ShowInterstitialAd() { engine::logDebug("Interstitial ad requested: no ad network yet"); }

void AdsRespnseHandle::ShowRewardedAd() { engine::logDebug("Rewarded ad requested: no ad network yet"); }

}  // namespace game
