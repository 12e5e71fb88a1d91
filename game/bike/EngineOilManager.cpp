/*
 * Holds a flag that is true between press and release.
 */
#include "game/bike/EngineOilManager.h"

namespace game {

void EngineOilManager::PressToFillEngineOil() { tapToFillEngineOil = true; }

void EngineOilManager::UnPressToFillEngineOil() { tapToFillEngineOil = false; }

}  // namespace game
