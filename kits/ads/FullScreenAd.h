#pragma once
#include "kits/ads/AdRecords.h"

#include <functional>
#include <memory>
#include <string>

namespace kits::ads {

// A loaded ad that covers the screen once. Its events are raised from the network's thread, or on
// the main thread when the network is told to (MobileAds::setRaiseAdEventsOnMainThread).
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    enum class Kind { Interstitial, Rewarded };

    FullScreenAd(Kind kind, std::string unit) : kind_(kind), unit_(std::move(unit)) {}
    virtual ~FullScreenAd() = default;

    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void(const AdError&)> onShowFailed;
    std::function<void(const AdValue&)> onPaid;

    // Loaded, not shown yet, not destroyed, and no other ad on the screen.
    bool canShowAd() const;
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    bool shown() const { return shown_; }
    Kind kind() const { return kind_; }
    const std::string& unit() const { return unit_; }

protected:
    void present(std::function<void(Reward)> earned);

private:
    Kind kind_;
    std::string unit_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace kits::ads
