#pragma once

namespace game {

// Makes the world's decorative animators known to content by their class names.
void registerSceneryTypes();

}  // namespace game
