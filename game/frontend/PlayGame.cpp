/*
 * Loads scene 1 directly, without a loading panel or progress display.
 */
#include "game/frontend/PlayGame.h"

#include "engine/core/Engine.h"

namespace game {

void PlayGame::NextPlayScene() { engine::Engine::current().loadScene(1); }

}  // namespace game
