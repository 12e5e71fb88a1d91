#include "game/services/FirebaseInitilize.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "kits/analytics/AnalyticsModule.h"

namespace game {

using kits::analytics::DependencyStatus;

void FirebaseInitilize::start() {
    auto* analytics = engine::Engine::current().module<kits::analytics::AnalyticsModule>();
    if (!analytics) {
        engine::logError("FirebaseInitilize: analytics is not running; it is not started");
        return;
    }
    // The module owns both the SDK and the pending check, so the SDK outlives the callback.
    kits::analytics::AnalyticsSdk* sdk = &analytics->sdk();
    sdk->checkAndFixDependencies([sdk](DependencyStatus status) {
        if (status != DependencyStatus::Available) {
            engine::logError("Could not resolve all analytics dependencies: {}",
                             kits::analytics::dependencyStatusName(status));
            return;
        }
        sdk->setAnalyticsCollectionEnabled(true);
    });
}

}  // namespace game
