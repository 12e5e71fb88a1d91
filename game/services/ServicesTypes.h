#pragma once

namespace game {

// Makes the services' components known to content by their class names.
void registerServicesTypes();

}  // namespace game
