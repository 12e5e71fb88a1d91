/*
 * Hands the arrival to the hunting script and then schedules its own removal; with no script it
 * returns early and the volume stays.
 */
#include "game/missions/CheckPlayerReachedForHuntingAnAnimal.h"

#include "game/missions/Level10_Hunting.h"

namespace game {
namespace {

constexpr float kRemoveAfterSeconds = 0.1f;

}  // namespace

void CheckPlayerReachedForHuntingAnAnimal::reached() {
    auto script = missionScript<Level10_Hunting>("Level10_Hunting");
    if (!script) return;
    script->HuntingAnimal();
    engine::Object::destroy(gameObjectRef(), kRemoveAfterSeconds);
}

}  // namespace game
