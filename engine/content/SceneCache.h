#pragma once
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The scene files built in this run, kept as templates beside the text they were built from: a
// scene loaded again with the same text (every replay, the menu after every mission) is copied
// from its template instead of being parsed and built again. A changed text is built afresh.
class SceneCache {
public:
    struct Built {
        // Not live: the engine adopts them. Until then they hang under `holder`.
        std::vector<std::shared_ptr<GameObject>> roots;
        std::shared_ptr<GameObject> holder;
        std::shared_ptr<const nlohmann::json> settings;
    };

    SceneCache();
    ~SceneCache();
    SceneCache(const SceneCache&) = delete;
    SceneCache& operator=(const SceneCache&) = delete;

    // The text the file's template was built from, or null: a reader that reads the same text
    // need not parse it.
    std::shared_ptr<const std::string> knownText(const std::string& file) const;
    // The objects of `text`, the file's whole text; `doc` is that text parsed, or null when the
    // reader found it to be the known text. Nothing when the scene has errors (logged).
    std::optional<Built> load(const std::string& file, const std::shared_ptr<const std::string>& text,
                              const nlohmann::json* doc);

private:
    struct Entry {
        std::shared_ptr<const std::string> text;
        std::shared_ptr<GameObject> holder;  // the template: the scene's roots as its children
        std::shared_ptr<const nlohmann::json> settings;
    };
    static Built copyOf(const Entry& entry);

    std::map<std::string, Entry> entries_;
};

}  // namespace engine
