#pragma once
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "kits/review/ReviewManager.h"

#include <memory>

namespace game {

// The rate button's review prompt: asks the store's review service for the review flow and, when
// it is granted, launches it. Whether the store shows its dialogue is the store's decision.
class AndroidReviewManager : public Singleton<AndroidReviewManager> {
public:
    // A new client for each request; a later request replaces it while the earlier one finishes.
    std::shared_ptr<kits::review::ReviewManager> _reviewManager;

    void ReviewRequest();
    engine::Routine RequestReviewManager();

    BOOST_DESCRIBE_CLASS(AndroidReviewManager, (Singleton<AndroidReviewManager>), (ReviewRequest), (), ())
};

}  // namespace game
