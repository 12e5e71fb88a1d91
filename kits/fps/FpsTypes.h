#pragma once

namespace kits::fps {

void registerFpsTypes();

}  // namespace kits::fps
