#pragma once
#include "kits/ads/AdRecords.h"

#include <functional>
#include <memory>

namespace kits::ads {

class MainThreadQueue;

// The network's entry points the game calls: start-up and settings that apply to every ad.
class MobileAds {
public:
    static void setiOSAppPauseOnBackground(bool on);
    static void setRaiseAdEventsOnMainThread(bool on);
    static void setRequestConfiguration(const RequestConfiguration& configuration);
    // `done` runs on the network's thread.
    static void initialize(std::function<void(InitializationStatus)> done);
    // Any thread: `call` runs on the main thread at the end of the next frame. Dropped when the
    // network is gone.
    static void runOnMainThread(std::function<void()> call);

    // The network hands its queue over while it lives.
    static void attach(std::shared_ptr<MainThreadQueue> queue);
};

}  // namespace kits::ads
