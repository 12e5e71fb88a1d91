/*
 * Gives both analytics channels the same settings and pumps the SDK with the current frame number
 * at each frame's end.
 */
#include "kits/analytics/AnalyticsModule.h"

#include "engine/core/Time.h"

namespace kits::analytics {

AnalyticsModule::AnalyticsModule(const AnalyticsSettings& settings) : sdk_(settings), engineChannel_(settings) {}

void AnalyticsModule::endOfFrame() { sdk_.pump(engine::Time::frameCount()); }

}  // namespace kits::analytics
