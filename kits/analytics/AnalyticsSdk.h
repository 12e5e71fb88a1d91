#pragma once
#include "kits/analytics/AnalyticsSettings.h"
#include "kits/analytics/EventRecorder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kits::analytics {

// The stand-in for the mobile analytics SDK: a dependency check, enabling collection and events
// logged by name.
class AnalyticsSdk {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;

    explicit AnalyticsSdk(const AnalyticsSettings& settings);

    // Completes on the main thread in a later frame, as the real check does.
    void checkAndFixDependencies(DependencyCallback done);
    void setAnalyticsCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return collectionEnabled_; }
    // Throws std::runtime_error when the SDK is set to fail.
    void logEvent(const std::string& name);
    const std::vector<std::string>& events() const { return recorder_.events(); }

    // Completes the checks started before `frame`.
    void pump(std::uint64_t frame);

private:
    struct PendingCheck {
        std::uint64_t startedInFrame = 0;
        DependencyCallback done;
    };

    DependencyStatus status_;
    bool fails_;
    bool collectionEnabled_ = false;
    EventRecorder recorder_;
    std::vector<PendingCheck> pending_;
};

}  // namespace kits::analytics
