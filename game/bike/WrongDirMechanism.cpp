/*
 * Compares the distance to the destination with that of the previous physics step and shows or
 * hides the warning panel accordingly.
 */
#include "game/bike/WrongDirMechanism.h"

#include "engine/core/GameObject.h"
#include "game/bike/BikeControl.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GamePlayManager.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

// Below this speed the warning keeps whatever it showed.
constexpr float kWarningSpeed = 11.0f;

}  // namespace

void WrongDirMechanism::fixedUpdate() {
    // Runs before the early returns so that dist stays current at low speed too.
    isBikeWrongWay = CheckDirection();
    auto bike = gameObject().getComponent<BikeControl>();
    if (!bike || bike->speed <= kWarningSpeed) return;
    auto gameplay = GamePlayManager::Instance();
    if (gameplay && gameplay->isLevelComplete) return;
    auto ui = UIManager::Instance();
    if (ui && ui->WrongDirectionPanel) ui->WrongDirectionPanel->setActive(isBikeWrongWay);
}

// Both branches store d, so dist follows the last check: 100, 101, 99 gives true for 101 and false
// for 99. A second call in the same step would return false.
bool WrongDirMechanism::CheckDirection() {
    if (!destination) return false;
    const float d = glm::distance(destination->position(), transform().position());
    if (d > dist) {
        dist = d;
        return true;
    }
    if (d < dist) dist = d;
    return false;
}

}  // namespace game
