#pragma once
#include "engine/anim/UIAnimation.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// The one instruction panel of a mission: shows an instruction by number, keeps the last ordinary
// one so that a prioritized instruction can be shown over it for a while and then give way again,
// and hides the panel with its outro.
class InstructionManager : public Singleton<InstructionManager> {
public:
    // Instruction number N is entry N.
    std::vector<std::string> instructionsText;
    bool isInstctionisShowing = false;
    bool prioritized = false;
    // Seconds after which an ordinary instruction hides itself.
    float wait = 10.0f;
    engine::RoutineHandle prioritizedCo;
    std::string previousString;
    engine::Ref<engine::GameObject> _InstructionPanel;

    void start() override;

    std::string GetInstructionByIndex(int _index);
    void ShowSimpleInstrucion(int _index);
    void ShowInstrucion(int _index, bool _isPrioritized, float waitTime);
    void ShowInstctionPanel();
    void HideInstructionPanel();

    engine::Routine hideInstruction();
    engine::Routine PrioritizeWait(float waitTime);

private:
    // The panel and its animation, taken from the UI manager on first use: a show from another
    // component's start may come before this one's.
    engine::GameObject& panel();
    void setPanelText(const std::string& text);

    engine::Ref<engine::UIAnimation> panelAnimation_;
    // A hide has started the outro and will deactivate the panel when it ends.
    bool outroPending_ = false;

public:
    BOOST_DESCRIBE_CLASS(InstructionManager, (Singleton<InstructionManager>),
                         (instructionsText, isInstctionisShowing, prioritized, wait, previousString, _InstructionPanel,
                          GetInstructionByIndex, ShowSimpleInstrucion, ShowInstrucion, ShowInstctionPanel,
                          HideInstructionPanel),
                         (), ())
};

}  // namespace game
