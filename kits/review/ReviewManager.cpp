/*
 * Answers review requests through the current ReviewModule: a request yields a ticket, and a
 * launch needs that ticket to be valid before the dialogue is shown.
 */
#include "kits/review/ReviewManager.h"

#include "engine/core/Log.h"
#include "kits/review/ReviewModule.h"

namespace kits::review {

void ReviewManager::requestReviewFlow(std::function<void(int, ReviewInfo)> done) {
    auto* service = ReviewModule::current();
    if (!done) return;
    if (!service) {
        done(kErrorRequestFailed, ReviewInfo{});
        return;
    }
    if (service->settings().requestFails) {
        service->later([done] { done(kErrorRequestFailed, ReviewInfo{}); });
        return;
    }
    // The ticket is issued now, though the caller receives it later.
    const ReviewInfo info{service->issueTicket()};
    service->later([done, info] { done(kNoError, info); });
}

void ReviewManager::launchReviewFlow(const ReviewInfo& info, std::function<void(int)> done) {
    auto* service = ReviewModule::current();
    if (!service || !service->validTicket(info.ticket) || service->settings().launchFails) {
        if (service) service->later([done] {
            if (done) done(kErrorLaunchFailed);
        });
        return;
    }
    // The dialogue is shown before done is told, and also when done is empty.
    service->later([service, done] {
        service->showDialogue();
        if (done) done(kNoError);
    });
}

}  // namespace kits::review
