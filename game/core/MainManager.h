#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

namespace game {

// Survives scene changes and carries the tilt choice of the settings; the copy that arrives with a
// reloaded menu scene removes itself so the first one keeps its state.
class MainManager : public engine::Behaviour {
public:
    inline static engine::Ref<MainManager> Instance;
    // Nothing in the game assigns it; OnLevelCompletionSelectionPanel works once something does.
    inline static engine::Ref<engine::GameObject> levelSelPanel;

    bool isTiltContollerSelectOrNot = false;

    void awake() override;

    void SelectTiltController();
    void UnSelectTiltCOntroller();
    void OnLevelCompletionSelectionPanel();

    BOOST_DESCRIBE_CLASS(MainManager, (engine::Behaviour),
                         (isTiltContollerSelectOrNot, SelectTiltController, UnSelectTiltCOntroller,
                          OnLevelCompletionSelectionPanel),
                         (), ())
};

}  // namespace game
