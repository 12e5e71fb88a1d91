/*
 * Passes event names on to a recorder; a channel set to fail throws first, so a refused event
 * reaches neither memory, log nor file.
 */
#include "kits/analytics/EngineAnalytics.h"

#include <stdexcept>

namespace kits::analytics {

EngineAnalytics::EngineAnalytics(const AnalyticsSettings& settings)
    : fails_(settings.engineChannelFails), recorder_("Engine analytics", settings.eventsFile) {}

void EngineAnalytics::customEvent(const std::string& name) {
    if (fails_) throw std::runtime_error("the engine analytics service refused the event");
    recorder_.record(name);
}

}  // namespace kits::analytics
