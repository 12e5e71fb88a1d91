/*
 * Holds the control that builds the camp for as long as the camp panel stays up. Each step reads
 * the panel afresh, and holding_, empty or set, is the only state carried over, so it decides
 * whether a step looks for a press to begin or for one to end.
 */
#include "app/CampBuildErrand.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "game/core/UIManager.h"

namespace app {
namespace {

// The control under the panel whose press starts the build, found by what it does.
engine::Ref<engine::GameObject> buildControl(engine::GameObject& panel) {
    for (const auto& trigger : panel.getComponentsInChildren<engine::EventTrigger>()) {
        for (const auto& entry : trigger->triggers) {
            for (const auto& call : entry.callback.entries)
                if (call.method == "PressToBuildCamp") return trigger->gameObjectRef();
        }
    }
    return {};
}

}  // namespace

AutoplayErrand::Step CampBuildErrand::step(AutoplayHands& hands) {
    auto ui = game::UIManager::Instance();
    const auto panel = ui ? ui->BuildCampPanel : engine::Ref<engine::GameObject>();
    const bool offered = panel && panel->activeInHierarchy();
    if (holding_) {
        if (offered) return Step::Busy;
        // The panel going away is taken as the sign that the camp is built. The release comes
        // before holding_ is cleared, since it needs that reference.
        hands.hold(holding_, false, "the build control");
        holding_ = {};
        hands.say("camp built, riding on");
        return Step::Ride;
    }
    if (!offered) return Step::Ride;
    const auto control = buildControl(*panel);
    if (!control) {
        failure = "the camp panel has no control that builds the camp";
        return Step::Failed;
    }
    if (!hands.hold(control, true, "the build control")) {
        failure = "the finger did not reach the build control";
        return Step::Failed;
    }
    holding_ = control;
    hands.say("holding the build control");
    return Step::Busy;
}

}  // namespace app
