/*
 * Collects calls from several threads under a mutex and runs them in batches, in posting order.
 */
#include "kits/ads/MainThreadQueue.h"

#include "engine/core/Engine.h"

namespace kits::ads {

void MainThreadQueue::post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> due;
    {
        // The lock covers just the swap: a call that posts again while it runs would otherwise
        // wait on a mutex its own thread holds.
        std::lock_guard lock(mutex_);
        due.swap(calls_);
    }
    for (auto& call : due) {
        if (auto* engine = engine::Engine::currentOrNull()) engine->guarded(nullptr, "an ad network callback", call);
        else call();
    }
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return calls_.empty();
}

}  // namespace kits::ads
