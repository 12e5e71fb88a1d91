#pragma once

namespace game {

// Makes the mission volumes, the goal and the mission scripts known to content by their class names.
void registerMissionTypes();

}  // namespace game
