// Fuzz target: the content reader. The first line of an input says what the rest is read as
// ("scene", "prefab", a resource kind such as "sprite", or "ads settings", the ad network's file in
// the data folder; anything else picks one by its bytes); the rest is the file. Every input must
// end with errors or a built result, never a crash, a hang or a sanitizer report.
#include "app/Application.h"
#include "app/ContentCheck.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "kits/ads/AdsSettingsFile.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// The kinds a file can be, and where each is read from.
struct Kind {
    const char* name;
    const char* folder;
};
const Kind kKinds[] = {{"scene", "scenes"},          {"prefab", "resources"},    {"sprite", "resources"},
                       {"material", "resources"},    {"road network", "resources"}, {"audio clip", "audio"},
                       {"audio mixer", "audio"},     {"ads settings", "resources"}};

const Kind& kindOf(std::string_view line) {
    for (const Kind& k : kKinds) {
        if (line == k.name) return k;
    }
    return kKinds[std::hash<std::string_view>{}(line) % std::size(kKinds)];
}

struct Target {
    fs::path assets;
    std::unique_ptr<app::Application> app;
    std::unique_ptr<app::ContentCheck> check;
    std::ostringstream discarded;
    long inputs = 0;
};

Target* g_target = nullptr;

// A content folder of its own whose real folders are links, so prefabs and sprites the input names
// are found, and whose files the fuzzer writes go beside them.
fs::path contentFolder() {
    const fs::path real = KICKSTAND_ASSETS_DIR;
    const fs::path dir = fs::temp_directory_path() / ("ks-fuzz-content-" + std::to_string(::getpid()));
    for (const char* folder : {"scenes", "resources", "audio"}) {
        fs::create_directories(dir / folder / "Fuzz");
        for (const auto& e : fs::directory_iterator(real / folder)) fs::create_symlink(e.path(), dir / folder / e.path().filename());
    }
    return dir;
}

// As the resources load a clip, but made at once, as it is when it will be heard.
void makeClip(const std::string& name, const fs::path& audioDir) {
    try {
        engine::AudioClipLoader::load(name, audioDir, true);
    } catch (const std::exception&) {
        // Refused the way the resources refuse a clip whose loader throws.
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStandardError(false);
    g_target = new Target;
    g_target->assets = contentFolder();
    app::Options o;
    o.headless = o.checkContent = true;
    o.assetsDir = g_target->assets;
    g_target->app = std::make_unique<app::Application>(o);
    if (!g_target->app->setUp()) std::abort();
    g_target->check = std::make_unique<app::ContentCheck>(g_target->app->engine());
    std::atexit([] { fs::remove_all(g_target->assets); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Target& t = *g_target;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = std::min(input.find('\n'), input.size());
    const Kind& kind = kindOf(input.substr(0, newline));
    // A new name each time: the resources keep what loaded. "$SELF" in the text is that name, so
    // a prefab can name itself.
    const std::string name = "Fuzz/F" + std::to_string(t.inputs++);
    std::string text(input.substr(std::min(newline + 1, input.size())));
    for (std::size_t at = text.find("$SELF"); at != std::string::npos; at = text.find("$SELF", at + name.size())) {
        text.replace(at, 5, name);
    }
    const fs::path file = t.assets / kind.folder / (name + ".json");
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    const std::string_view which = kind.name;
    std::streambuf* cerr = std::cerr.rdbuf(t.discarded.rdbuf());
    if (which == "scene") t.check->checkScene(file);
    else if (which == "prefab") t.check->checkResource(file);
    else if (which == "audio clip") makeClip(name, t.assets / "audio");
    else if (which == "ads settings") kits::ads::AdsSettingsFile::read(file);
    else t.app->engine().resources().checkAsset(nlohmann::json(kind.name), name, file.string(), t.discarded);
    std::cerr.rdbuf(cerr);
    t.discarded.str({});
    fs::remove(file);
    return 0;
}
