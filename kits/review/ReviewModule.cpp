/*
 * Runs callbacks at the end of a later frame and keeps at most one review dialogue open. later()
 * stamps a call with the current frame, and endOfFrame() runs the calls stamped before the frame
 * now ending. showDialogue() counts each request, then builds the dialogue only in window mode;
 * both of its buttons lead to closeDialogue().
 */
#include "kits/review/ReviewModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace kits::review {

namespace {

// Searches depth first below `root`, which is not tested itself; null when nothing is found.
engine::Button* buttonNamed(engine::GameObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        engine::GameObject& go = child->gameObject();
        if (go.name == name) return go.getComponent<engine::Button>().get();
        if (auto* found = buttonNamed(go, name)) return found;
    }
    return nullptr;
}

}  // namespace

ReviewModule::ReviewModule(ReviewSettings settings, bool window) : settings_(settings), window_(window) {}

ReviewModule* ReviewModule::current() {
    auto* engine = engine::Engine::currentOrNull();
    return engine ? engine->module<ReviewModule>() : nullptr;
}

void ReviewModule::later(std::function<void()> call) { pending_.push_back({engine::Time::frameCount(), std::move(call)}); }

void ReviewModule::showDialogue() {
    ++dialoguesShown_;
    engine::logInfo("Review service: the review dialogue is shown");
    // The count has already risen here, so a headless run or a second request still shows up in
    // it.
    if (!window_ || dialogue_) return;
    auto original = engine::Resources::load("Prefabs/ReviewDialog");
    if (!original) return;
    dialogue_ = engine::Object::instantiate(original);
    if (!dialogue_) return;
    dialogue_->name = "ReviewDialog";
    engine::Object::dontDestroyOnLoad(dialogue_);
    for (const char* name : {"Rate", "NotNow"}) {
        if (auto* b = buttonNamed(*dialogue_, name)) b->onClick.addListener([this] { closeDialogue(); });
    }
}

void ReviewModule::closeDialogue() {
    if (dialogue_) engine::Object::destroy(dialogue_);
    dialogue_ = {};
}

void ReviewModule::endOfFrame() {
    const std::uint64_t frame = engine::Time::frameCount();
    // Due calls leave the queue before they run, so a callback may call later() without disturbing
    // the erase. A call queued in frame 10 runs at the end of frame 11 at the earliest.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.frame >= frame) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) engine::Engine::current().guarded(nullptr, "a review service callback", p.call);
}

}  // namespace kits::review
