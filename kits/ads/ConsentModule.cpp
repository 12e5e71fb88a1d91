/*
 * Settles whether ads may be requested and keeps the player's choice in the preference store.
 * gather either answers after the latency (offline, forced error, choice already stored) or parks
 * its callback in waiting_ until answer stores a choice and finish empties the list. The callbacks
 * go out through the network's raiseOnMain.
 */
#include "kits/ads/ConsentModule.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/platform/NetworkReachability.h"
#include "kits/ads/AdsModule.h"
#include "kits/ads/OverlayPanel.h"

#include <nlohmann/json.hpp>

namespace kits::ads {

ConsentModule::Choice ConsentModule::stored() {
    const int choice = engine::Prefs::getInt(kChoiceKey);
    // A stored number other than 1 or 2 counts as Unknown, so a damaged entry withholds ads and
    // makes gather ask again.
    return choice == Accepted || choice == Declined ? static_cast<Choice>(choice) : Unknown;
}

bool ConsentModule::canRequestAds() const { return stored() != Unknown; }

void ConsentModule::gather(GatherCallback done) {
    if (!done) return;
    const double latency = network_.settings().latency;
    auto later = [this, latency](std::function<void()> call) { network_.raiseOnMain(std::move(call), latency); };
    // Checked before the stored choice, so an offline gather reports an error even when the player
    // has already answered; canRequestAds reads the store alone and stays true.
    if (!engine::NetworkReachability::reachable()) {
        later([done] { done(std::string("The consent service cannot be reached: no network connection")); });
        return;
    }
    if (network_.settings().consent == ConsentAnswer::Error) {
        later([done] { done(std::string("The consent form could not be loaded")); });
        return;
    }
    if (stored() != Unknown) {
        later([done] { done(std::nullopt); });
        return;
    }
    waiting_.push_back(std::move(done));
    // The callback must already be in waiting_, because answer refuses an empty list. With the
    // form setting, a second gather makes the size 2, so it opens no second form and one answer
    // serves both.
    if (network_.settings().consent == ConsentAnswer::Accept) answer(true);
    else if (network_.settings().consent == ConsentAnswer::Decline) answer(false);
    else if (waiting_.size() == 1) openForm();
}

bool ConsentModule::answer(bool accepted) {
    if (waiting_.empty()) return false;
    engine::Prefs::setInt(kChoiceKey, accepted ? Accepted : Declined);
    engine::logInfo("Ad consent {}", accepted ? "given: personalised ads" : "declined: ads are not personalised");
    OverlayPanel::close(form_);
    finish(std::nullopt);
    return true;
}

void ConsentModule::finish(std::optional<std::string> error) {
    // Taken out of the member before anything is queued, so no callback is delivered twice.
    auto callbacks = std::move(waiting_);
    waiting_.clear();
    for (auto& done : callbacks) network_.raiseOnMain([done, error] { done(error); });
}

void ConsentModule::openForm() {
    if (!network_.window()) return;
    form_ = OverlayPanel::open("Prefabs/ConsentForm", "ConsentForm");
    if (!form_) return;
    OverlayPanel::onClick(*form_, "Accept", [this] { answer(true); });
    OverlayPanel::onClick(*form_, "Decline", [this] { answer(false); });
}

nlohmann::json ConsentModule::describe() const {
    const Choice choice = stored();
    return {{"choice", choice == Accepted ? "accepted" : choice == Declined ? "declined" : "unknown"},
            {"canRequestAds", canRequestAds()},
            {"formWaiting", formWaiting()}};
}

}  // namespace kits::ads
