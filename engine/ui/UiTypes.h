#pragma once

namespace engine {

// Makes the UI components known to content by their class names.
void registerUiTypes();

}  // namespace engine
