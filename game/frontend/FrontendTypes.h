#pragma once

namespace game {

// Makes the menu, level-selection and loading components known to content by their class names.
void registerFrontendTypes();

}  // namespace game
