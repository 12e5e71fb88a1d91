#include "game/onfoot/BuildCampManager.h"

#include "game/core/UIManager.h"

namespace game {
namespace {

// The hint hand points at the control until the player's finger is on it.
void showTouchHand(bool visible) {
    auto ui = UIManager::Instance();
    if (ui && ui->TouchHand) ui->TouchHand->setActive(visible);
}

}  // namespace

void BuildCampManager::PressToBuildCamp() {
    showTouchHand(false);
    pressedToBuildCamp = true;
}

void BuildCampManager::UnPressToBuildCamp() {
    showTouchHand(true);
    pressedToBuildCamp = false;
}

}  // namespace game
