/*
 * Adds the front end's component classes to the one shared type registry, a line per class. A
 * component created here later needs both its header and its own line in this function. Plain data
 * structs such as GameInfo and LevelsInformation have no line; they appear only as list elements
 * inside registered components.
 */
#include "game/frontend/FrontendTypes.h"

#include "engine/content/Reflect.h"
#include "game/frontend/CashUpdate.h"
#include "game/frontend/HeaderValuesUpdate.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LevelSelectionPanel.h"
#include "game/frontend/LoadGameManager.h"
#include "game/frontend/MainMenuScript.h"
#include "game/frontend/MoreGamesHandler.h"
#include "game/frontend/PlayGame.h"
#include "game/frontend/VolumeMenuScript.h"
#include "game/frontend/loadLevels.h"

namespace game {

void registerFrontendTypes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, MainMenuScript);
    KS_REGISTER(r, HeaderValuesUpdate);
    KS_REGISTER(r, CashUpdate);
    KS_REGISTER(r, PlayGame);
    KS_REGISTER(r, LevelSelection);
    KS_REGISTER(r, LevelSelectionPanel);
    KS_REGISTER(r, LoadGameManager);
    KS_REGISTER(r, loadLevels);
    KS_REGISTER(r, VolumeMenuScript);
    KS_REGISTER(r, MoreGamesHandler);
}

}  // namespace game
