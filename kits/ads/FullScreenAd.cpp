/*
 * Guards the single showing of a loaded ad: present either hands it to the network or reports why
 * it cannot be shown.
 */
#include "kits/ads/FullScreenAd.h"

#include "kits/ads/AdsModule.h"

namespace kits::ads {

bool FullScreenAd::canShowAd() const {
    auto* network = AdsModule::current();
    return !shown_ && !destroyed_ && network && !network->showing();
}

void FullScreenAd::present(std::function<void(Reward)> earned) {
    auto* network = AdsModule::current();
    if (!network) return;
    if (!canShowAd()) {
        network->raiseShowFailed(*this, shown_ ? "The ad has already been shown" : destroyed_ ? "The ad was destroyed"
                                                                                             : "Another ad is showing");
        return;
    }
    // Marked before the hand-over, so a second show fails with the "already been shown" reason
    // even while the first is still up.
    shown_ = true;
    network->present(shared_from_this(), std::move(earned));
}

}  // namespace kits::ads
