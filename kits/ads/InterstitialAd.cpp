/*
 * Hands interstitial loads to AdsModule::loadAd, which drops the callback when no network runs.
 */
#include "kits/ads/InterstitialAd.h"

#include "kits/ads/AdsModule.h"

namespace kits::ads {

void InterstitialAd::load(const std::string& unit, const AdRequest& request, LoadCallback done) {
    AdsModule::loadAd<InterstitialAd>(unit, request, std::move(done));
}

}  // namespace kits::ads
