#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Finds a clip by name in the audio folder: "UI/Click" is the recipe UI/Click.json, else the sound
// file UI/Click.wav or UI/Click.ogg; a name with one of those extensions picks that file.
class AudioClipLoader {
public:
    // Null when there is no such clip (the caller logs that) or its file has errors (logged here,
    // with the file and what is wrong). A recipe is made at once only with `makeNow`; otherwise
    // when its samples are first asked for.
    static std::shared_ptr<AudioClip> load(const std::string& name, const std::filesystem::path& audioDir,
                                           bool makeNow = true);
    // A name inside the audio folder: relative, without "..", so content cannot reach other files.
    static bool isClipName(const std::string& name);
};

}  // namespace engine
