#include "game/refuel/RefuelTypes.h"

#include "engine/content/Reflect.h"
#include "game/refuel/RefuelingManager.h"

namespace game {

void registerRefuelTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, RefuelingManager);
}

}  // namespace game
