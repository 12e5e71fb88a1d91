/*
 * Runs one full-screen ad from opening to closing. start freezes the game and opens the panel,
 * advance moves the ad on by real seconds each frame, and close releases the ad and gives the time
 * scale back. Events go out through AdsModule::raise, which hands them to the worker, so no game
 * handler runs inside these methods. What a handler needs is therefore copied out before the ad is
 * let go.
 */
#include "kits/ads/AdPresenter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "kits/ads/AdsModule.h"
#include "kits/ads/FullScreenAd.h"
#include "kits/ads/OverlayPanel.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace kits::ads {

namespace {
// What one impression of the house ad is worth, in micros.
constexpr std::int64_t kImpressionMicros = 1200;
}  // namespace

bool AdPresenter::rewarded() const { return ad_ && ad_->kind() == FullScreenAd::Kind::Rewarded; }

// No other ad may be showing at this point: the time scale saved here would then be the 0 set for
// that ad, and closing would leave the game frozen.
void AdPresenter::start(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> earned) {
    ad_ = std::move(ad);
    earned_ = std::move(earned);
    elapsed_ = 0.0;
    paid_ = false;
    closeOffered_ = false;
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0.0f);
    engine::logInfo("Ad network: showing {} ad", rewarded() ? "a rewarded" : "an interstitial");
    if (network_.window()) {
        panel_ = OverlayPanel::open("Prefabs/AdOverlay", "AdOverlay");
        if (panel_) {
            OverlayPanel::setText(*panel_, "Kind", rewarded() ? "REWARDED AD" : "AD");
            OverlayPanel::setActive(*panel_, "Close", false);
            OverlayPanel::onClick(*panel_, "Close", [this] { close(); });
        }
        refreshCountdown();
    }
    network_.raise(ad_->onOpened);
    network_.raise(ad_->onImpression);
    // The handler is tested before it is wrapped. raise skips an empty function, but a lambda
    // around an empty one would pass that test and throw when called.
    if (auto paidEvent = ad_->onPaid) network_.raise([paidEvent] { paidEvent(AdValue{"USD", kImpressionMicros}); });
}

void AdPresenter::advance(double realDt) {
    if (!ad_) return;
    // Repeated each frame, since the time scale can be changed while the ad is up.
    holdTheGame();
    elapsed_ += realDt;
    const auto& s = network_.settings();
    if (!rewarded()) {
        if (elapsed_ >= s.interstitialSeconds) offerClose();
        return;
    }
    // One step per frame. With rewardedSeconds 5 and rewardedCloseSeconds 2, the ad pays on the
    // first frame at or past 5 s and closes on the first at or past 7 s. A single long frame
    // beyond both limits pays now and leaves the closing to the next frame.
    if (!paid_ && elapsed_ >= s.rewardedSeconds) pay();
    else if (paid_ && elapsed_ >= s.rewardedSeconds + s.rewardedCloseSeconds) close();
    else refreshCountdown();
}

// A scene that starts under the ad sets its own time scale: that is the one to give back.
void AdPresenter::holdTheGame() {
    if (engine::Time::timeScale() == 0.0f) return;
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0.0f);
}

void AdPresenter::offerClose() {
    // advance calls this on every frame past the limit; the flag lets only the first one through.
    if (closeOffered_) return;
    closeOffered_ = true;
    if (!network_.window()) {
        close();
        return;
    }
    if (panel_) OverlayPanel::setActive(*panel_, "Close", true);
}

void AdPresenter::refreshCountdown() {
    if (!panel_) return;
    if (!rewarded()) {
        OverlayPanel::setText(*panel_, "Countdown", "");
        return;
    }
    if (paid_) {
        OverlayPanel::setText(*panel_, "Countdown", "Reward earned!");
        return;
    }
    // Rounded up, so the count reaches 0 only when the time is over: 5 s with 3.2 s gone leaves
    // 1.8 and shows 2.
    const int left = static_cast<int>(std::ceil(network_.settings().rewardedSeconds - elapsed_));
    OverlayPanel::setText(*panel_, "Countdown", "Reward in " + std::to_string(std::max(left, 0)) + " s");
}

void AdPresenter::pay() {
    if (paid_) return;
    paid_ = true;
    // Copied because close() clears earned_, and the payout runs later in either order.
    auto earned = earned_;
    auto payout = [earned] {
        if (earned) earned(Reward{"mission", 1.0});
    };
    // Here the closing is raised before the reward. close() has already dropped the ad and its
    // panel, so there is nothing left to refresh.
    if (network_.settings().rewardOrder == RewardOrder::CloseThenEarn) {
        close();
        network_.raise(payout);
        return;
    }
    network_.raise(payout);
    refreshCountdown();
    if (panel_) OverlayPanel::setActive(*panel_, "Close", true);
}

bool AdPresenter::close() {
    if (!ad_) return false;
    // Moved to a local, so showing() turns false at once while the ad lives long enough for its
    // onClosed to be read. Closing before the payout drops earned_, and no reward is raised.
    auto ad = std::move(ad_);
    ad_ = nullptr;
    earned_ = nullptr;
    OverlayPanel::close(panel_);
    engine::Time::setTimeScale(timeScaleBefore_);
    engine::logInfo("Ad network: the ad is closed");
    network_.raise(ad->onClosed);
    return true;
}

bool AdPresenter::earnNow() {
    if (!rewarded() || paid_) return false;
    pay();
    return true;
}

nlohmann::json AdPresenter::describe() const {
    if (!ad_) return nullptr;
    return {{"kind", rewarded() ? "rewarded" : "interstitial"},
            {"seconds", elapsed_},
            {"paid", paid_},
            {"closeOffered", closeOffered_ || paid_}};
}

}  // namespace kits::ads
