#include "kits/fps/FpsDesktopControls.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsLook.h"
#include "kits/fps/FpsUse.h"
#include "kits/fps/FpsWeapons.h"

#include <algorithm>
#include <cmath>

namespace kits::fps {

namespace {

using engine::Input;

float keys(const char* positive, const char* negative) {
    return (Input::getKey(positive) ? 1.0f : 0.0f) - (Input::getKey(negative) ? 1.0f : 0.0f);
}

// The stick wins over the keys when it is pushed further.
float stronger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

}  // namespace

void FpsDesktopControls::onEnable() {
    pointerFree_ = false;
    Input::setPointerCaptured(true);
}

void FpsDesktopControls::onDisable() {
    Input::setPointerCaptured(false);
    if (controller) controller->setMove(glm::vec2(0.0f));
    if (look) look->setLookRate(glm::vec2(0.0f));
    sentMove_ = glm::vec2(0.0f);
    sentLook_ = glm::vec2(0.0f);
}

void FpsDesktopControls::update() {
    // Tab frees the pointer for the on-screen controls and takes it back; a pause frees it too.
    if (Input::getKeyDown("tab")) pointerFree_ = !pointerFree_;
    const bool capture = !pointerFree_ && engine::Time::timeScale() > 0.0f;
    if (Input::pointerCaptured() != capture) Input::setPointerCaptured(capture);
    readMove();
    readLook(capture);
    readButtons();
}

void FpsDesktopControls::readMove() {
    if (!controller) return;
    const glm::vec2 move{stronger(Input::getAxisRaw("Left Stick X"), keys("d", "a")),
                         stronger(Input::getAxisRaw("Left Stick Y"), keys("w", "s"))};
    // Only changes are sent, so the on-screen stick is not held at rest by an idle keyboard.
    if (move != sentMove_) controller->setMove(move);
    sentMove_ = move;
    const bool run = Input::getKey("left shift") || Input::getKey("right shift");
    if (run != sentRun_) controller->setRun(run);
    sentRun_ = run;
    if (Input::getKeyDown("space")) controller->Jump();
}

void FpsDesktopControls::readLook(bool captured) {
    if (!look) return;
    const glm::vec2 rate{Input::getAxisRaw("Right Stick X"), Input::getAxisRaw("Right Stick Y")};
    if (rate != sentLook_) look->setLookRate(rate);
    sentLook_ = rate;
    if (!captured) return;
    // Screen y grows downwards; moving the mouse up looks up.
    const glm::vec2 moved = Input::mouseDelta();
    look->addLook(glm::vec2(moved.x, -moved.y) * look->sensitivity);
}

void FpsDesktopControls::readButtons() {
    if (use && Input::getKeyDown("e")) use->Use();
    if (!weapons) return;
    if (Input::getKeyDown("g")) weapons->DropThrow();
    if (Input::getKeyDown("q")) weapons->NextWeapon();
    // The mouse fires only while it is captured: a free pointer presses the on-screen buttons.
    const bool trigger = Input::getAxisRaw("Right Trigger") > 0.5f;
    if (trigger != triggerHeld_) trigger ? weapons->FirePress() : weapons->FireRelease();
    triggerHeld_ = trigger;
    if (Input::pointerCaptured() && Input::getMouseButtonDown(0)) weapons->FirePress();
    if (Input::getMouseButtonUp(0)) weapons->FireRelease();
}

}  // namespace kits::fps
