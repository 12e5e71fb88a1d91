#pragma once

namespace game {

// Makes the game-state components known to content by their class names.
void registerCoreTypes();

}  // namespace game
