#pragma once

namespace game {

// Registers every component class the game's content may name: the engine's, the kits' the game
// uses and the game's own. A new game folder registers its types here. Repeated calls add nothing.
void registerGameTypes();

}  // namespace game
