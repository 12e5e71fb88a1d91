#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Color.h"

#include <boost/describe.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

// How the renderer shades a material: lit by the lights, flat colour, blended by its alpha, or
// the bright rim of a highlighted object.
enum class ShaderKind { Lit, Unlit, Transparent, Glow };
BOOST_DESCRIBE_ENUM(ShaderKind, Lit, Unlit, Transparent, Glow)

// Where a texture property ("_MainTex") starts on the surface, in texture units.
struct TextureOffset {
    std::string property;
    glm::vec2 offset{0.0f};
};
BOOST_DESCRIBE_STRUCT(TextureOffset, (), (property, offset))

// A surface's look as data, loaded by name from assets/resources (kind "material") or made in
// code; its name is the resource name ("Materials/Water").
class Material : public Asset {
public:
    Color color;
    // Resource name of the image; "" for plain colour.
    std::string mainTexture;
    ShaderKind shader = ShaderKind::Lit;
    std::vector<TextureOffset> textureOffsets;
    // How many times the main texture repeats across a surface (ripples on a lake).
    glm::vec2 mainTextureScale{1.0f};

    // (0, 0) for a property that was never set.
    glm::vec2 getTextureOffset(const std::string& property) const;
    void setTextureOffset(const std::string& property, glm::vec2 offset);

    // A material from a content file's JSON; null, with each error logged (file and JSON pointer),
    // when the file is malformed.
    static std::shared_ptr<Material> fromJson(const nlohmann::json& doc, const std::string& file);

    BOOST_DESCRIBE_CLASS(Material, (), (color, mainTexture, shader, textureOffsets, mainTextureScale), (), ())
};

}  // namespace engine
