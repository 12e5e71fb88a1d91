#pragma once
#include "engine/core/Object.h"

namespace engine {

// A named piece of content loaded through Resources (sprites, clips, materials, fonts, meshes).
class Asset : public Object {};

}  // namespace engine
