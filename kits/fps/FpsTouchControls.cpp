/*
 * Passes each button event straight on to the component that does the work and keeps no state of
 * its own. A control whose component was neither set nor found by start does nothing.
 */
#include "kits/fps/FpsTouchControls.h"

#include "engine/core/GameObject.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsLook.h"
#include "kits/fps/FpsUse.h"
#include "kits/fps/FpsWeapons.h"

namespace kits::fps {

// Looks up just the references still empty, so ones set beforehand are kept. The search runs once:
// a component created later isn't picked up, and its buttons stay without effect.
void FpsTouchControls::start() {
    if (!controller) controller = engine::GameObject::findObjectOfType<FpsController>(true);
    if (!look) look = engine::GameObject::findObjectOfType<FpsLook>(true);
    if (!use) use = engine::GameObject::findObjectOfType<FpsUse>(true);
    if (!weapons) weapons = engine::GameObject::findObjectOfType<FpsWeapons>(true);
}

void FpsTouchControls::UsePress() {
    if (use) use->UsePress();
}

void FpsTouchControls::UseRelease() {
    if (use) use->UseRelease();
}

void FpsTouchControls::FirePress() {
    if (weapons) weapons->FirePress();
}

void FpsTouchControls::FireRelease() {
    if (weapons) weapons->FireRelease();
}

void FpsTouchControls::JumpPress() {
    if (controller) controller->Jump();
}

void FpsTouchControls::RunPress() {
    if (controller) controller->setRun(true);
}

void FpsTouchControls::RunRelease() {
    if (controller) controller->setRun(false);
}

void FpsTouchControls::DropThrow() {
    if (weapons) weapons->DropThrow();
}

void FpsTouchControls::NextWeapon() {
    if (weapons) weapons->NextWeapon();
}

}  // namespace kits::fps
