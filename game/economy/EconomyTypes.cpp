/*
 * Enters the gameplay and menu ledgers in the shared type registry as two separate types, although
 * they share a base template.
 */
#include "game/economy/EconomyTypes.h"

#include "engine/content/Reflect.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/EconomyManagerMainMenu.h"

namespace game {

void registerEconomyTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, EconomyManager);
    KS_REGISTER(r, EconomyManagerMainMenu);
}

}  // namespace game
