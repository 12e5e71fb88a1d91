#pragma once

namespace game {

// Connects the first-person kit's hooks to the game: the player's death ends the mission.
void installFpsKitHooks();

}  // namespace game
