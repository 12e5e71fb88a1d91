/*
 * Records event names, or throws when set to fail, and answers dependency checks late.
 * checkAndFixDependencies stores the callback with the current frame number, and pump later hands
 * it the status fixed at construction.
 */
#include "kits/analytics/AnalyticsSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <stdexcept>

namespace kits::analytics {

AnalyticsSdk::AnalyticsSdk(const AnalyticsSettings& settings)
    : status_(settings.dependencyStatus), fails_(settings.sdkFails), recorder_("Analytics SDK", settings.eventsFile) {}

void AnalyticsSdk::checkAndFixDependencies(DependencyCallback done) {
    pending_.push_back({engine::Time::frameCount(), std::move(done)});
}

void AnalyticsSdk::setAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    engine::logInfo("Analytics SDK collection {}", enabled ? "enabled" : "disabled");
}

void AnalyticsSdk::logEvent(const std::string& name) {
    if (fails_) throw std::runtime_error("the analytics SDK refused the event");
    recorder_.record(name);
}

void AnalyticsSdk::pump(std::uint64_t frame) {
    std::vector<PendingCheck> due;
    std::erase_if(pending_, [&](PendingCheck& p) {
        // A check started in frame 10 is kept by pump(10) and completed by pump(11), so its
        // callback does not run in the frame that asked.
        if (p.startedInFrame >= frame) return false;
        due.push_back(std::move(p));
        return true;
    });
    // Run once erase_if has finished, because a callback may start another check and so add to
    // pending_, which must not change during the pass.
    for (auto& check : due) {
        engine::Engine::current().guarded(nullptr, "the analytics dependency check", [&] { check.done(status_); });
    }
}

}  // namespace kits::analytics
