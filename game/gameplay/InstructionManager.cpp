/*
 * Runs a single instruction panel whose text sits in its first child. The show methods set the
 * text and then activate the panel; hiding plays an outro and deactivates the panel when that
 * ends, with outroPending_ letting a new show overrule a hide in progress. An ordinary instruction
 * is remembered in previousString so that PrioritizeWait can bring it back.
 */
#include "game/gameplay/InstructionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/UIManager.h"

namespace game {
namespace {

const char* const kFallbackText = "Have Fun!";

}  // namespace

// Called only to look up the panel and its animation early.
void InstructionManager::start() { panel(); }

std::string InstructionManager::GetInstructionByIndex(int _index) {
    if (_index < 0 || _index >= static_cast<int>(instructionsText.size())) return kFallbackText;
    return instructionsText[static_cast<std::size_t>(_index)];
}

// Starts no timer and does not touch previousString, so a text shown this way is not the one
// restored after a prioritized instruction.
void InstructionManager::ShowSimpleInstrucion(int _index) {
    // Deactivating first makes the panel play its intro again for the new text.
    panel().setActive(false);
    setPanelText(GetInstructionByIndex(_index));
    ShowInstctionPanel();
}

void InstructionManager::ShowInstrucion(int _index, bool _isPrioritized, float waitTime) {
    prioritized = _isPrioritized;
    const std::string text = GetInstructionByIndex(_index);
    setPanelText(text);
    if (!_isPrioritized) {
        previousString = text;
        ShowInstctionPanel();
        // Not cancelled by later calls: it hides whatever shows when it comes due.
        invoke("HideInstructionPanel", wait);
        return;
    }
    // Drops the countdown of an earlier prioritized instruction. With 5 seconds each, one shown at
    // 0 and another at 3, the panel gives way at 8 instead of 5.
    stopRoutine(prioritizedCo);
    prioritizedCo = startRoutine(PrioritizeWait(waitTime));
}

void InstructionManager::ShowInstctionPanel() {
    isInstctionisShowing = true;
    engine::GameObject& p = panel();
    // A show during a hide's outro wins: the panel comes back instead of vanishing.
    if (outroPending_) {
        outroPending_ = false;
        if (panelAnimation_) panelAnimation_->playIntro();
    }
    p.setActive(true);
}

void InstructionManager::HideInstructionPanel() {
    isInstctionisShowing = false;
    engine::GameObject& p = panel();
    if (!panelAnimation_) {
        p.setActive(false);
        return;
    }
    outroPending_ = true;
    // The outro ends later, so the callback tests this reference before using the component.
    auto self = engine::refOf(this);
    panelAnimation_->playOutroThen([self] {
        if (!self || !self->outroPending_) return;
        self->outroPending_ = false;
        self->panel().setActive(false);
    });
}

engine::Routine InstructionManager::hideInstruction() {
    co_await engine::WaitForSeconds(wait);
    HideInstructionPanel();
}

engine::Routine InstructionManager::PrioritizeWait(float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    // With an animation, the show below finds this hide still pending, cancels it and plays the
    // intro, so the old text returns without the panel being deactivated.
    HideInstructionPanel();
    prioritized = false;
    setPanelText(previousString);
    ShowInstctionPanel();
}

engine::GameObject& InstructionManager::panel() {
    if (!_InstructionPanel) _InstructionPanel = UIManager::Instance()->instructionPanel;
    if (!panelAnimation_) panelAnimation_ = _InstructionPanel->getComponent<engine::UIAnimation>();
    return *_InstructionPanel;
}

void InstructionManager::setPanelText(const std::string& text) {
    engine::Transform* first = panel().transform().child(0);
    auto label = first ? first->gameObject().getComponent<engine::Text>() : engine::Ref<engine::Text>();
    if (!label) {
        engine::logError("InstructionManager at {}: the instruction panel's first child has no Text",
                         gameObject().path());
        return;
    }
    label->text = text;
}

}  // namespace game
