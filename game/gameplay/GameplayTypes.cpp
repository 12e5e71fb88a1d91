/*
 * Adds the gameplay components to the engine's shared type registry in one call.
 */
#include "game/gameplay/GameplayTypes.h"

#include "engine/content/Reflect.h"
#include "game/gameplay/DownArrowEffect.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/gameplay/LevelCompletion.h"
#include "game/gameplay/LevelFailed.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PauseShortcut.h"
#include "game/gameplay/UiPanelHighLighter.h"

namespace game {

// Has to run before content that names these components is loaded; a new component needs its own
// line here, or content cannot refer to it by name.
void registerGameplayTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, GamePlayManager);
    KS_REGISTER(r, LevelManager);
    KS_REGISTER(r, LevelCompletion);
    KS_REGISTER(r, LevelFailed);
    KS_REGISTER(r, InstructionManager);
    KS_REGISTER(r, UiPanelHighLighter);
    KS_REGISTER(r, DownArrowEffect);
    KS_REGISTER(r, PauseShortcut);
}

}  // namespace game
