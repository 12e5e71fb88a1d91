/*
 * Hands rewarded loads to AdsModule::loadAd, which creates the ad at once but delivers it after
 * the latency.
 */
#include "kits/ads/RewardedAd.h"

#include "kits/ads/AdsModule.h"

namespace kits::ads {

void RewardedAd::load(const std::string& unit, const AdRequest& request, LoadCallback done) {
    AdsModule::loadAd<RewardedAd>(unit, request, std::move(done));
}

}  // namespace kits::ads
