#pragma once
#include "kits/ads/FullScreenAd.h"

#include <optional>

namespace kits::ads {

// A full-screen ad the player chooses to watch; it pays a reward once it has counted down.
class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

    explicit RewardedAd(std::string unit) : FullScreenAd(Kind::Rewarded, std::move(unit)) {}

    static void load(const std::string& unit, const AdRequest& request, LoadCallback done);
    // `earned` is raised like the ad's events, before or after onClosed as the network decides.
    void show(std::function<void(Reward)> earned) { present(std::move(earned)); }
};

}  // namespace kits::ads
