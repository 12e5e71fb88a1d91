/*
 * Turns a clip name into a file under the audio folder and hands that file to the reader for its
 * extension. The name is checked before the disk is touched. A missing file gives null silently,
 * while a refused name or an unreadable file is logged on the way to null.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecipe.h"
#include "engine/audio/VorbisReader.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Larger sound files are certainly not the game's: refuse them rather than fill the memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The size is checked before the buffer is allocated. A failed query also returns a huge size,
    // so the message looks at the error code first.
    if (ec || size > kMaxFileBytes) {
        logError("Cannot read the sound file {} ({})", file.string(), ec ? ec.message() : "larger than 64 MB");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that yields fewer bytes than its reported size counts as a failure, so no half-filled
    // buffer is passed on.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        logError("Cannot read the sound file {}", file.string());
        return std::nullopt;
    }
    return bytes;
}

std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file, bool makeNow) {
    const auto ext = file.extension();
    if (ext == ".json") {
        auto doc = Resources::readJson(file);
        if (!doc) return nullptr;
        auto recipe = AudioRecipe::fromJson(*doc, file.string());
        if (!recipe) return nullptr;
        // Either way the recipe has been parsed by now, so its errors show at load time; only the
        // making of the samples can wait.
        if (makeNow) return recipe->render();
        return std::make_shared<AudioClip>(std::make_shared<const AudioRecipe>(std::move(*recipe)));
    }
    auto bytes = readBytes(file);
    if (!bytes) return nullptr;
    if (ext == ".wav") return WavReader::fromBytes(*bytes, file.string());
    // The caller passes just three extensions, so what is left here is .ogg.
    return VorbisReader::fromBytes(*bytes, file.string());
}

}  // namespace

bool AudioClipLoader::isClipName(const std::string& name) {
    const std::filesystem::path p(name);
    // The root name is tested separately because on Windows a path such as C:click has a drive yet
    // is not absolute.
    if (name.empty() || p.is_absolute() || p.has_root_name()) return false;
    // Whole path parts are compared: "UI/../Click" is refused, but "Click..2" passes.
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

std::shared_ptr<AudioClip> AudioClipLoader::load(const std::string& name, const std::filesystem::path& audioDir,
                                                  bool makeNow) {
    if (!isClipName(name)) {
        logError("Audio clip name \"{}\" is not a name inside the audio folder", name);
        return nullptr;
    }
    const std::filesystem::path named = audioDir / name;
    const auto ext = named.extension();
    // A name with a known extension means exactly that file; the other formats are not tried in
    // its place.
    if (ext == ".json" || ext == ".wav" || ext == ".ogg")
        return std::filesystem::is_regular_file(named) ? loadFile(named, makeNow) : nullptr;
    for (const char* candidate : std::array{".json", ".wav", ".ogg"}) {
        // The extension is appended, not replaced, so "Step.1" looks for "Step.1.json". The first
        // file found wins, even if it then fails to load.
        const std::filesystem::path file = audioDir / (name + candidate);
        if (std::filesystem::is_regular_file(file)) return loadFile(file, makeNow);
    }
    return nullptr;
}

}  // namespace engine
