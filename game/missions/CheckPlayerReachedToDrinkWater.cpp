/*
 * Starts the drinking on the mission script if one is found, and destroys its own object either
 * way.
 */
#include "game/missions/CheckPlayerReachedToDrinkWater.h"

#include "game/missions/Level11_DrinkingAWater.h"

namespace game {

void CheckPlayerReachedToDrinkWater::reached() {
    if (auto script = missionScript<Level11_DrinkingAWater>("Level11_DrinkingAWater")) script->DrinkingWater();
    engine::Object::destroy(gameObjectRef());
}

}  // namespace game
