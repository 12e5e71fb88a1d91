#pragma once
#include "engine/core/EngineModule.h"
#include "kits/analytics/AnalyticsSdk.h"
#include "kits/analytics/AnalyticsSettings.h"
#include "kits/analytics/EngineAnalytics.h"

namespace kits::analytics {

// Both analytics channels for the running game. Added by the application; it hands the SDK's
// asynchronous results to the game at the end of a later frame, on the main thread.
class AnalyticsModule : public engine::EngineModule {
public:
    explicit AnalyticsModule(const AnalyticsSettings& settings = {});

    AnalyticsSdk& sdk() { return sdk_; }
    EngineAnalytics& engineChannel() { return engineChannel_; }

    void endOfFrame() override;

private:
    AnalyticsSdk sdk_;
    EngineAnalytics engineChannel_;
};

}  // namespace kits::analytics
