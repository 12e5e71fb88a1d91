#pragma once
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "kits/review/ReviewSettings.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kits::review {

// The stand-in review service of the running game, added by the application. Requests and
// launches complete at the end of a later frame; a launch shows a small review dialogue in a
// window (headless, it is only logged and counted).
class ReviewModule : public engine::EngineModule {
public:
    explicit ReviewModule(ReviewSettings settings = {}, bool window = false);

    static ReviewModule* current();

    ReviewSettings& settings() { return settings_; }
    // Completes `call` at the end of a frame after this one.
    void later(std::function<void()> call);
    std::uint64_t issueTicket() { return ++lastTicket_; }
    bool validTicket(std::uint64_t ticket) const { return ticket != 0 && ticket <= lastTicket_; }
    void showDialogue();
    bool dialogueOpen() const { return dialogue_ != nullptr; }
    int dialoguesShown() const { return dialoguesShown_; }
    void closeDialogue();

    void endOfFrame() override;

private:
    struct Pending {
        std::uint64_t frame = 0;
        std::function<void()> call;
    };

    ReviewSettings settings_;
    bool window_;
    std::vector<Pending> pending_;
    std::uint64_t lastTicket_ = 0;
    int dialoguesShown_ = 0;
    engine::Ref<engine::GameObject> dialogue_;
};

}  // namespace kits::review
