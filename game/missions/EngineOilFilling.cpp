/*
 * Passes the gated arrival to the oil shop script, if found, and destroys its own object either
 * way.
 */
#include "game/missions/EngineOilFilling.h"

#include "game/missions/Level3_OilShop.h"

namespace game {

void EngineOilFilling::reached() {
    auto script = missionScript<Level3_OilShop>("Level3_OilShop");
    if (script) script->engineOilChange();
    engine::Object::destroy(gameObjectRef());
}

}  // namespace game
