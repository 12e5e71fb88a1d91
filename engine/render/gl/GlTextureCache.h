#pragma once
#include <map>
#include <string>

namespace engine {

// Material textures by resource name: the sprite recipe drawn into a repeating, mipmapped texture
// once. A name without a sprite is logged once and draws untextured.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // 0 for an empty name or one that has no sprite.
    unsigned get(const std::string& name);

private:
    std::map<std::string, unsigned> textures_;
};

}  // namespace engine
