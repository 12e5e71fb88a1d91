#pragma once
#include "engine/core/GameObject.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kits::ads {

class AdsModule;

// The network's user-consent module. The player's choice is kept by the module in the
// preference store; until there is one, no ads may be requested. Declining still allows ads,
// just not personalised ones.
class ConsentModule {
public:
    // Called on the main thread with an error text, or with none once the choice is known.
    using GatherCallback = std::function<void(std::optional<std::string>)>;
    static constexpr const char* kChoiceKey = "AdConsentChoice";
    enum Choice { Unknown = 0, Accepted = 1, Declined = 2 };

    explicit ConsentModule(AdsModule& network) : network_(network) {}

    bool canRequestAds() const;
    // Asks the consent service; the first time, the form asks the player (headless, the console
    // answers it unless the settings answer by themselves).
    void gather(GatherCallback done);
    // The player's answer; false when no form is waiting for one.
    bool answer(bool accepted);
    bool formWaiting() const { return !waiting_.empty(); }
    nlohmann::json describe() const;

private:
    static Choice stored();
    void finish(std::optional<std::string> error);
    void openForm();

    AdsModule& network_;
    std::vector<GatherCallback> waiting_;
    engine::Ref<engine::GameObject> form_;
};

}  // namespace kits::ads
