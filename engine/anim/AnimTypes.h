#pragma once

namespace engine {

// Makes the animation components known to content by their class names.
void registerAnimTypes();

}  // namespace engine
