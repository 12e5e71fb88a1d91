#include "game/services/AndroidReviewManager.h"

#include "engine/core/Log.h"

namespace game {

void AndroidReviewManager::ReviewRequest() { startRoutine(RequestReviewManager()); }

engine::Routine AndroidReviewManager::RequestReviewManager() {
    engine::logInfo("Review Manager");
    _reviewManager = std::make_shared<kits::review::ReviewManager>();
    // The handler keeps its own client, so it finishes even after a later request replaced it.
    auto client = _reviewManager;
    client->requestReviewFlow([client](int error, kits::review::ReviewInfo info) {
        if (error != kits::review::ReviewManager::kNoError) {
            engine::logWarning("Error");
            return;
        }
        client->launchReviewFlow(info);
    });
    co_await engine::WaitForNextFrame{};
}

}  // namespace game
