/*
 * Enters the scene components of the game's core in the engine's type registry.
 */
#include "game/core/CoreTypes.h"

#include "engine/content/Reflect.h"
#include "game/core/ConstantsManager.h"
#include "game/core/MainManager.h"
#include "game/core/PersistentCanvas.h"
#include "game/core/PrefsAndLoadingConstants.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"

namespace game {

// ManagerTable depends on these entries: findNamed skips a manager whose type is not registered,
// and logMissing then prints the raw type name.
void registerCoreTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, ConstantsManager);
    KS_REGISTER(r, PrefsAndLoadingConstants);
    KS_REGISTER(r, MainManager);
    KS_REGISTER(r, PersistentCanvas);
    KS_REGISTER(r, ReferenceManager);
    KS_REGISTER(r, UIManager);
}

}  // namespace game
