/*
 * Turns a sprite into a GL texture the first time its name is asked for, then answers from the
 * map. A miss fetches the recipe from the engine's resources, rasterises it on the CPU, flips the
 * rows and uploads them with mipmaps. The new texture is left bound on the active unit, while a
 * hit leaves GL state alone.
 */
#include "engine/render/gl/GlTextureCache.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/SpriteRaster.h"
#include "engine/ui/Sprite.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {
constexpr int kMinSide = 4, kMaxSide = 512;
}

GlTextureCache::~GlTextureCache() {
    if (!GlContext::current()) return;
    for (auto& [name, t] : textures_)
        if (t) glDeleteTextures(1, &t);
}

unsigned GlTextureCache::get(const std::string& name) {
    if (name.empty()) return 0;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    // Entered as 0 before the lookup, so a failure is remembered too: the next call finds the 0
    // and returns without logging again.
    unsigned& texture = textures_[name];
    auto* engine = Engine::currentOrNull();
    auto asset = engine ? engine->resources().asset(typeid(Sprite), name, false) : nullptr;
    const auto* sprite = dynamic_cast<const Sprite*>(asset.get());
    if (!sprite) {
        logError("Material texture \"{}\" has no sprite; the surface draws without it", name);
        return 0;
    }
    // Each side is rounded, then held to its range: 0.4 becomes 4 texels and 2000 becomes 512.
    const int w = std::clamp(static_cast<int>(std::lround(sprite->size.x)), kMinSide, kMaxSide);
    const int h = std::clamp(static_cast<int>(std::lround(sprite->size.y)), kMinSide, kMaxSide);
    // Texture rows go bottom up (v = 0 at a surface's bottom); the raster's go top down.
    const auto topDown = SpriteRaster::rgba(*sprite, w, h);
    std::vector<std::uint8_t> pixels(topDown.size());
    const auto row = static_cast<std::size_t>(w) * 4;
    // With h = 4, output row 0 takes source row 3.
    for (int y = 0; y < h; ++y)
        std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(h - 1 - y) * row), row,
                    pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

}  // namespace engine
