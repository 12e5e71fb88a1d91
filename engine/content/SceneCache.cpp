/*
 * Loads a scene's text into objects that are not yet live, building each text once where it can
 * and handing out copies afterwards. A load first looks for a template with equal text, otherwise
 * builds one, stores it under the file name and copies it. Scenes with errors, or with references
 * to outside objects, are not stored.
 */
#include "engine/content/SceneCache.h"

#include "engine/content/SceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFileReader.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {

SceneCache::SceneCache() = default;
SceneCache::~SceneCache() = default;

std::shared_ptr<const std::string> SceneCache::knownText(const std::string& file) const {
    auto it = entries_.find(file);
    return it == entries_.end() ? nullptr : it->second.text;
}

std::optional<SceneCache::Built> SceneCache::load(const std::string& file, const std::shared_ptr<const std::string>& text,
                                                  const nlohmann::json* doc) {
    auto it = entries_.find(file);
    // Comparing pointers first spares the full text comparison when the caller passes back what
    // knownText returned.
    if (it != entries_.end() && (it->second.text == text || *it->second.text == *text)) return copyOf(it->second);
    // The stale entry must go before the build: a failed build then leaves no old template behind,
    // and the emplace below, which never overwrites a key, can insert.
    if (it != entries_.end()) entries_.erase(it);
    // The known text changed while the reader read it: parse it now.
    std::unique_ptr<nlohmann::json> parsed;
    if (!doc) {
        parsed = SceneFileReader::parse(*text, file);
        if (!parsed) return std::nullopt;
        doc = parsed.get();
    }
    SceneBuilder::Result built = SceneBuilder::buildScene(*doc, file);
    if (!built.errors.empty()) {
        for (const auto& e : built.errors) logError("{}", e.text());
        return std::nullopt;
    }
    const auto found = doc->find("settings");
    auto settings = std::make_shared<const nlohmann::json>(found != doc->end() ? *found : nlohmann::json::object());
    // A scene that points at live objects outside itself is built anew every time: a copy would
    // keep pointing at the objects that lived when the template was built.
    if (built.pointsOutside) return Built{std::move(built.roots), nullptr, std::move(settings)};
    // The holder is named after the file without folder or extension: "scenes/menu.json" gives
    // "menu".
    Entry entry{text, std::make_shared<GameObject>(std::filesystem::path(file).stem().string()), std::move(settings)};
    for (const auto& root : built.roots) root->transform().setParent(&entry.holder->transform(), false);
    // Even the first load gets a copy, so changes to the returned objects don't reach the
    // template.
    return copyOf(entries_.emplace(file, std::move(entry)).first->second);
}

SceneCache::Built SceneCache::copyOf(const Entry& entry) {
    Built built;
    // Copying the holder in one go keeps references between two roots inside the copy; copied one
    // by one, they would still point into the template.
    built.holder = SceneBuilder::copy(*entry.holder);
    for (Transform* t : built.holder->transform().children())
        built.roots.push_back(std::static_pointer_cast<GameObject>(t->gameObject().shared_from_this()));
    built.settings = entry.settings;
    return built;
}

}  // namespace engine
