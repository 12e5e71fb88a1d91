/*
 * Forwards consent questions from a scene component to the running ad network's consent module.
 * The network is looked up on each call, so the component keeps no pointer that could outlive it.
 */
#include "kits/ads/ConsentController.h"

#include "kits/ads/AdsModule.h"

namespace kits::ads {

bool ConsentController::CanRequestAds() const {
    auto* network = AdsModule::current();
    return network && network->consent().canRequestAds();
}

void ConsentController::GatherConsent(std::function<void(std::optional<std::string>)> done) {
    auto* network = AdsModule::current();
    if (!network) {
        if (done) done(std::string("no ad network runs"));
        return;
    }
    network->consent().gather(std::move(done));
}

}  // namespace kits::ads
