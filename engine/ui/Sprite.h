#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Color.h"

#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Waves: the colour in soft wavy bands that tile seamlessly (water to scroll on a surface).
enum class SpriteShape { Rect, RoundedRect, Circle, Waves };
BOOST_DESCRIBE_ENUM(SpriteShape, Rect, RoundedRect, Circle, Waves)

// A 2D picture made from a small drawing recipe: a filled shape in a colour, with an optional
// symbol on top. The renderer draws the recipe; an image tints it with its own colour.
class Sprite : public Asset {
public:
    SpriteShape shape = SpriteShape::Rect;
    Color color = Color::white();
    float cornerRadius = 0.0f;  // RoundedRect: in the sprite's own pixels
    glm::vec2 size{64.0f, 64.0f};
    std::string icon;  // empty or one of iconNames()
    Color iconColor = Color::white();

    // "Builtin/White", "Builtin/Circle", "Builtin/RoundedRect", or the recipe file <name>.json under
    // `resourcesDir`. Null when there is none or it has errors (each logged with file and key).
    static std::shared_ptr<Sprite> load(const std::string& name, const std::filesystem::path& resourcesDir);
    // {"kind": "sprite", "shape": "RoundedRect", "color": "#rrggbb", "cornerRadius": 12, "size": [w, h],
    //  "icon": "lock", "iconColor": [r, g, b, a]}
    static std::shared_ptr<Sprite> fromJson(const nlohmann::json& doc, const std::string& file);
    static const std::vector<std::string>& iconNames();
};

// A name under the resources folder: relative, without "..", so content cannot reach other files.
bool isPlainResourceName(const std::string& name);

}  // namespace engine
