#pragma once
#include "engine/core/GameObject.h"
#include "kits/ads/AdRecords.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>

namespace kits::ads {

class AdsModule;
class FullScreenAd;

// The ad on the screen, one at a time. The game stands still under it (time scale 0, given back
// when it closes) and it runs on real time. An interstitial offers its close button after a few
// seconds; a rewarded ad counts down, pays, and closes by itself shortly after. Headless there is
// no panel, and an interstitial closes by itself when its close button would show.
class AdPresenter {
public:
    explicit AdPresenter(AdsModule& network) : network_(network) {}

    bool showing() const { return ad_ != nullptr; }
    void start(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> earned);
    void advance(double realDt);
    // The player's close button, or the console's "close now"; false when nothing is showing.
    bool close();
    // Pays the rewarded ad on the screen now; false when there is none or it has paid.
    bool earnNow();
    nlohmann::json describe() const;

private:
    bool rewarded() const;
    void holdTheGame();
    void pay();
    void offerClose();
    void refreshCountdown();

    AdsModule& network_;
    std::shared_ptr<FullScreenAd> ad_;
    std::function<void(Reward)> earned_;
    double elapsed_ = 0.0;
    bool paid_ = false;
    bool closeOffered_ = false;
    float timeScaleBefore_ = 1.0f;
    engine::Ref<engine::GameObject> panel_;
};

}  // namespace kits::ads
