#pragma once

namespace game {

// Connects the first-person kit's hooks to the game: using the parked bike gets on it, the
// crosshair tells what a can holds, the drop input drops what is carried, a switch tells the level
// manager whether a weapon is in hand, weapons hurt characters and props, an arrow in an animal decides the hunt's goal, eating shows its instruction and
// frees the parked bike, and the player's death ends the mission.
void installFpsKitHooks();

}  // namespace game
