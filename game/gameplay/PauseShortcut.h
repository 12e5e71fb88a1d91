#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

#include <boost/describe/class.hpp>

namespace game {

// Escape (and a gamepad's start, which the platform reports as escape) presses the HUD's pause
// button while it shows, and the pause panel's resume button while that shows, so the keys pause
// and resume exactly as the buttons do.
class PauseShortcut : public engine::Behaviour {
public:
    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::Button> resumeButton;

    void update() override;

    BOOST_DESCRIBE_CLASS(PauseShortcut, (engine::Behaviour), (pauseButton, resumeButton), (), ())
};

}  // namespace game
