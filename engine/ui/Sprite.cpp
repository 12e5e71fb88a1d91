/*
 * Makes sprites from built-in names or from JSON recipes in the resources directory. load() tries
 * the built-in names first, then checks the name, reads the file and hands it to fromJson(), which
 * applies readKey() to every key. A null result means there is no sprite; a wrong recipe is also
 * logged, and one wrong key is enough to reject it.
 */
#include "engine/ui/Sprite.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

using json = nlohmann::json;

std::shared_ptr<Sprite> builtin(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    if (name == "Builtin/White") return s;
    if (name == "Builtin/Circle") {
        s->shape = SpriteShape::Circle;
        return s;
    }
    if (name == "Builtin/RoundedRect") {
        s->shape = SpriteShape::RoundedRect;
        s->cornerRadius = 12.0f;
        return s;
    }
    return nullptr;
}

// Reads one recipe key; false (and a logged error naming file and key) when the value is wrong.
bool readKey(Sprite& s, const std::string& key, const json& v, const std::string& file) {
    // Returns false so that a check can report and fail in a single return statement.
    auto fail = [&](const std::string& what) {
        logError("{} at /{}: {}", file, key, what);
        return false;
    };
    // Accepted without effect here: fromJson() has checked kind, and about would otherwise be
    // refused as an unknown key.
    if (key == "kind" || key == "about") return true;
    if (key == "color" || key == "iconColor") {
        Color& c = key == "color" ? s.color : s.iconColor;
        return reflect::readColor(v, c) || fail("expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\"");
    }
    if (key == "shape") {
        // A value that is not a string equals none of these and ends in the same error.
        if (v == "Rect") s.shape = SpriteShape::Rect;
        else if (v == "RoundedRect") s.shape = SpriteShape::RoundedRect;
        else if (v == "Circle") s.shape = SpriteShape::Circle;
        else if (v == "Waves") s.shape = SpriteShape::Waves;
        else return fail("expected \"Rect\", \"RoundedRect\", \"Circle\" or \"Waves\"");
        return true;
    }
    if (key == "cornerRadius") {
        if (!v.is_number() || v.get<float>() < 0) return fail("expected a radius of 0 or more");
        s.cornerRadius = v.get<float>();
        return true;
    }
    if (key == "size") {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return fail("expected [width, height]");
        s.size = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    if (key == "icon") {
        const auto& names = Sprite::iconNames();
        if (!v.is_string() || std::find(names.begin(), names.end(), v.get<std::string>()) == names.end())
            return fail("unknown icon (known: lock, star, check, play, arrow)");
        s.icon = v.get<std::string>();
        return true;
    }
    return fail("unknown key \"" + key + "\"");
}

}  // namespace

// Keeps names relative and free of parent steps: "ui/../x" is refused, "a..b" is allowed, since
// only a whole ".." part counts. An absolute name would replace resourcesDir when load() joins the
// two, and on Windows "C:x" has a root name without being absolute.
bool isPlainResourceName(const std::string& name) {
    const std::filesystem::path p(name);
    if (name.empty() || p.is_absolute() || p.has_root_name()) return false;
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

// The names a recipe's icon may use. The error text in readKey() repeats this list, so a new icon
// has to be added there too.
const std::vector<std::string>& Sprite::iconNames() {
    static const std::vector<std::string> names = {"lock", "star", "check", "play", "arrow"};
    return names;
}

std::shared_ptr<Sprite> Sprite::fromJson(const json& doc, const std::string& file) {
    if (!doc.is_object()) {
        logError("{}: a sprite recipe is an object", file);
        return nullptr;
    }
    if (doc.value("kind", std::string()) != "sprite") {
        logError("{} at /kind: expected \"sprite\"", file);
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    bool ok = true;
    // readKey() stands before && so that it runs after a failure as well, and one load logs every
    // wrong key.
    for (auto it = doc.begin(); it != doc.end(); ++it) ok = readKey(*s, it.key(), it.value(), file) && ok;
    return ok ? s : nullptr;
}

std::shared_ptr<Sprite> Sprite::load(const std::string& name, const std::filesystem::path& resourcesDir) {
    // A built-in name wins over a recipe file of the same name, and each call makes a new Sprite.
    if (auto s = builtin(name)) return s;
    if (!isPlainResourceName(name)) {
        logError("Sprite name \"{}\" is not a resource name", name);
        return nullptr;
    }
    const auto file = resourcesDir / (name + ".json");
    std::error_code ec;
    // A missing file gives null without a log entry; passing ec makes exists() report a file
    // system error as false instead of throwing.
    if (!std::filesystem::exists(file, ec)) return nullptr;
    auto doc = Resources::readJson(file);
    if (!doc) return nullptr;
    return fromJson(*doc, file.string());
}

}  // namespace engine
