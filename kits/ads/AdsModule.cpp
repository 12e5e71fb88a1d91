/*
 * Simulates the ad network: it decides whether a load succeeds, delivers events after a delay and
 * drives the ad on the screen. The worker does the waiting; an event then runs on the worker's
 * thread or is posted to the main queue, which endOfFrame drains. animate passes frame time to the
 * presenter, and the presenter raises its events back through this class.
 */
#include "kits/ads/AdsModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/NetworkReachability.h"
#include "kits/ads/AdsSettingsFile.h"
#include "kits/ads/FullScreenAd.h"
#include "kits/ads/MobileAds.h"

#include <nlohmann/json.hpp>

namespace kits::ads {

namespace {
constexpr int kNoFill = 3;
constexpr int kNetworkError = 2;
constexpr int kInvalidRequest = 1;
}  // namespace

AdsModule::AdsModule(AdsSettings settings, bool window)
    : settings_(settings),
      window_(window),
      random_(settings.seed),
      queue_(std::make_shared<MainThreadQueue>()),
      consent_(*this),
      presenter_(*this) {
    MobileAds::attach(queue_);
}

AdsModule::~AdsModule() { MobileAds::attach(nullptr); }

AdsModule* AdsModule::current() {
    auto* engine = engine::Engine::currentOrNull();
    return engine ? engine->module<AdsModule>() : nullptr;
}

void AdsModule::initialize(std::function<void(InitializationStatus)> done) {
    // Set at once, while the callback waits for the latency: a load asked for in between is not
    // refused as uninitialised. The callback runs on the worker's thread whatever raiseOnMain_
    // says.
    initialized_ = true;
    engine::logInfo("Ad network: initialising (child-directed treatment {}, {} test devices)",
                    configuration_.tagForChildDirectedTreatment, configuration_.testDeviceIds.size());
    if (!done) return;
    worker_.after(settings_.latency, [done = std::move(done)] { done(InitializationStatus{}); });
}

void AdsModule::raise(std::function<void()> event, double delay) {
    // Callers may pass a handler that was not set; it is dropped here.
    if (!event) return;
    worker_.after(delay, [this, event = std::move(event)] {
        // Read when the delay is over, not when the event was raised, so a change in between
        // applies to events still waiting.
        if (raiseOnMain_) queue_->post(event);
        else event();
    });
}

// Posts to the main queue regardless of raiseOnMain_, for calls that must not run on the worker's
// thread.
void AdsModule::raiseOnMain(std::function<void()> call, double delay) {
    if (!call) return;
    worker_.after(delay, [this, call = std::move(call)] { queue_->post(call); });
}

void AdsModule::raiseShowFailed(FullScreenAd& ad, const std::string& message) {
    // The handler and the message are copied, so the call does not depend on the ad still
    // existing.
    if (auto failed = ad.onShowFailed) raise([failed, message] { failed(AdError{kInvalidRequest, message}); });
}

void AdsModule::present(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> earned) {
    presenter_.start(std::move(ad), std::move(earned));
}

std::optional<AdError> AdsModule::loadOutcome(const AdRequest& /*request*/) {
    if (!initialized_) return AdError{kInvalidRequest, "The ad network is not initialised"};
    if (!engine::NetworkReachability::reachable()) return AdError{kNetworkError, "No network connection"};
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // With fill 0.25, a draw of 0.1 loads and a draw of 0.6 gives no fill. At 1.0 or more nothing
    // is drawn, so the random sequence does not move on.
    if (settings_.fill < 1.0 && draw(random_) >= settings_.fill) return AdError{kNoFill, "No fill"};
    return std::nullopt;
}

void AdsModule::track(const std::shared_ptr<FullScreenAd>& ad) {
    // Only weak pointers are kept, so tracking does not keep an ad alive. Expired entries are
    // swept out on each addition, which stops the list from growing without end.
    std::erase_if(ads_, [](const std::weak_ptr<FullScreenAd>& w) { return w.expired(); });
    ads_.push_back(ad);
}

nlohmann::json AdsModule::describe() const {
    nlohmann::json loaded = nlohmann::json::array();
    for (const auto& weak : ads_) {
        auto ad = weak.lock();
        if (!ad || ad->destroyed() || ad->shown()) continue;
        loaded.push_back({{"kind", ad->kind() == FullScreenAd::Kind::Interstitial ? "interstitial" : "rewarded"},
                          {"unit", ad->unit()}});
    }
    return {{"initialised", initialized_},
            {"consent", consent_.describe()},
            {"loaded", loaded},
            {"showing", presenter_.describe()},
            {"settings", AdsSettingsFile::toJson(settings_)}};
}

// Unscaled time is needed because the presenter sets the time scale to 0; on scaled time the ad
// would never move on.
void AdsModule::animate(float /*dt*/, float unscaledDt) { presenter_.advance(unscaledDt); }

void AdsModule::endOfFrame() { queue_->drain(); }

}  // namespace kits::ads
