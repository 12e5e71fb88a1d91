#pragma once

namespace game {

// Makes the game's sound components known to content by their class names.
void registerGameAudioTypes();

}  // namespace game
