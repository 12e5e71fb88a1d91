#pragma once
#include "engine/core/EngineModule.h"
#include "kits/ads/AdPresenter.h"
#include "kits/ads/AdRecords.h"
#include "kits/ads/AdWorker.h"
#include "kits/ads/AdsSettings.h"
#include "kits/ads/ConsentModule.h"
#include "kits/ads/MainThreadQueue.h"

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kits::ads {

class FullScreenAd;

// The stand-in advertising network of the running game, added by the application. Loads take the
// configured latency on the network's own thread, may find no ad, and fail while the device is
// offline. Shown ads cover the screen (a house ad panel in a window) and hold the game still.
class AdsModule : public engine::EngineModule {
public:
    // `window`: ads and the consent form are drawn as panels; headless they run without one.
    explicit AdsModule(AdsSettings settings = {}, bool window = false);
    ~AdsModule() override;

    // The module of the current engine, or none.
    static AdsModule* current();

    const AdsSettings& settings() const { return settings_; }
    AdsSettings& settings() { return settings_; }
    bool window() const { return window_; }
    ConsentModule& consent() { return consent_; }
    AdPresenter& presenter() { return presenter_; }
    bool showing() const { return presenter_.showing(); }
    std::thread::id networkThread() const { return worker_.threadId(); }

    // ---- what MobileAds forwards ----
    void setRaiseAdEventsOnMainThread(bool on) { raiseOnMain_ = on; }
    bool raiseAdEventsOnMainThread() const { return raiseOnMain_; }
    void setPauseOnBackground(bool on) { pauseOnBackground_ = on; }
    void setRequestConfiguration(RequestConfiguration configuration) { configuration_ = std::move(configuration); }
    const RequestConfiguration& requestConfiguration() const { return configuration_; }
    // Completes on the network's thread after the latency.
    void initialize(std::function<void(InitializationStatus)> done);
    bool initialized() const { return initialized_; }
    void runOnMainThread(std::function<void()> call) { queue_->post(std::move(call)); }
    std::shared_ptr<MainThreadQueue> mainThreadQueue() const { return queue_; }

    // ---- what the ads use ----
    template <class T>
    static void loadAd(const std::string& unit, const AdRequest& request,
                       std::function<void(std::shared_ptr<T>, std::optional<AdError>)> done);
    // Raises an ad event as the network does: from its thread, or handed to the main thread.
    void raise(std::function<void()> event, double delay = 0.0);
    // Always on the main thread, at the end of the frame after `delay` real seconds.
    void raiseOnMain(std::function<void()> call, double delay = 0.0);
    void raiseShowFailed(FullScreenAd& ad, const std::string& message);
    void present(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> earned);

    // Initialised, consent, loaded ads, what is showing, the settings.
    nlohmann::json describe() const;

    void animate(float dt, float unscaledDt) override;
    void endOfFrame() override;

private:
    // Nothing when a load finds an ad; otherwise why it did not.
    std::optional<AdError> loadOutcome(const AdRequest& request);
    void track(const std::shared_ptr<FullScreenAd>& ad);

    AdsSettings settings_;
    bool window_;
    std::mt19937 random_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::atomic<bool> raiseOnMain_{false};
    bool pauseOnBackground_ = false;
    bool initialized_ = false;
    RequestConfiguration configuration_;
    std::vector<std::weak_ptr<FullScreenAd>> ads_;
    ConsentModule consent_;
    AdPresenter presenter_;
    // Last: joined first, so no task outlives what it points at.
    AdWorker worker_;
};

template <class T>
void AdsModule::loadAd(const std::string& unit, const AdRequest& request,
                       std::function<void(std::shared_ptr<T>, std::optional<AdError>)> done) {
    AdsModule* network = current();
    if (!network || !done) return;
    std::optional<AdError> error = network->loadOutcome(request);
    std::shared_ptr<T> ad = error ? nullptr : std::make_shared<T>(unit);
    if (ad) network->track(ad);
    network->raise([done = std::move(done), ad, error] { done(ad, error); }, network->settings_.latency);
}

}  // namespace kits::ads
