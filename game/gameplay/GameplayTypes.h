#pragma once

namespace game {

// Makes the mission-flow components known to content by their class names.
void registerGameplayTypes();

}  // namespace game
