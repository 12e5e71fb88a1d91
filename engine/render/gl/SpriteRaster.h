#pragma once
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Draws sprite recipes into pixels: the icons as coverage masks (the UI's icon atlas) and whole
// sprites as RGBA images (the textures of materials).
class SpriteRaster {
public:
    // A size x size coverage mask (0..255, rows top down) of one of Sprite::iconNames(); all zero
    // for a name that is not an icon.
    static std::vector<std::uint8_t> iconCoverage(const std::string& icon, int size);
    // The sprite's shape in its colour with its icon on top, width x height RGBA, rows top down.
    static std::vector<std::uint8_t> rgba(const Sprite& sprite, int width, int height);
};

}  // namespace engine
