/*
 * Forwards the game's start-up and settings calls to the running AdsModule, logging an error when
 * there is none. runOnMainThread takes another path: it posts to the queue last given to attach,
 * without looking up the module.
 */
#include "kits/ads/MobileAds.h"

#include "engine/core/Log.h"
#include "kits/ads/AdsModule.h"

#include <mutex>

namespace kits::ads {

namespace {

// Guards the mainQueue pointer, which attach may replace while another thread posts; the queue
// protects its own list with a separate mutex.
std::mutex queueMutex;
std::shared_ptr<MainThreadQueue> mainQueue;

AdsModule* network(const char* what) {
    auto* m = AdsModule::current();
    if (!m) engine::logError("Ad network: {} while no ad network runs", what);
    return m;
}

}  // namespace

void MobileAds::setiOSAppPauseOnBackground(bool on) {
    if (auto* m = network("pause on background")) m->setPauseOnBackground(on);
}

void MobileAds::setRaiseAdEventsOnMainThread(bool on) {
    if (auto* m = network("raise events on the main thread")) m->setRaiseAdEventsOnMainThread(on);
}

void MobileAds::setRequestConfiguration(const RequestConfiguration& configuration) {
    if (auto* m = network("request configuration")) m->setRequestConfiguration(configuration);
}

void MobileAds::initialize(std::function<void(InitializationStatus)> done) {
    if (auto* m = network("initialisation")) m->initialize(std::move(done));
}

void MobileAds::runOnMainThread(std::function<void()> call) {
    std::lock_guard lock(queueMutex);
    if (mainQueue) mainQueue->post(std::move(call));
}

void MobileAds::attach(std::shared_ptr<MainThreadQueue> queue) {
    std::lock_guard lock(queueMutex);
    // Passing null detaches the queue, after which runOnMainThread drops its calls.
    mainQueue = std::move(queue);
}

}  // namespace kits::ads
