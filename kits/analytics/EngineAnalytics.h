#pragma once
#include "kits/analytics/AnalyticsSettings.h"
#include "kits/analytics/EventRecorder.h"

#include <string>
#include <vector>

namespace kits::analytics {

// The engine's own analytics service: custom events by name.
class EngineAnalytics {
public:
    explicit EngineAnalytics(const AnalyticsSettings& settings);

    // Throws std::runtime_error when the channel is set to fail.
    void customEvent(const std::string& name);
    const std::vector<std::string>& events() const { return recorder_.events(); }

private:
    bool fails_;
    EventRecorder recorder_;
};

}  // namespace kits::analytics
