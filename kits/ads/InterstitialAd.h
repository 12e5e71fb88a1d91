#pragma once
#include "kits/ads/FullScreenAd.h"

#include <optional>

namespace kits::ads {

// A full-screen ad shown between screens; the player closes it once its close button shows.
class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;

    explicit InterstitialAd(std::string unit) : FullScreenAd(Kind::Interstitial, std::move(unit)) {}

    // Answers after the network's latency with an ad, or with none and an error.
    static void load(const std::string& unit, const AdRequest& request, LoadCallback done);
    void show() { present(nullptr); }
};

}  // namespace kits::ads
