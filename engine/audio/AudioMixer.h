#pragma once
#include "engine/core/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Groups that sources route to by name, each with a level in decibels (a fixed one or an exposed
// parameter the game sets) and a parent group, up to "Master". A source routed to a group is
// scaled by the levels of the group and of every group above it; -80 dB is silent.
// Content: assets/audio/mixers/<name>.json (the format is in assets/audio/README.md).
class AudioMixer : public Asset {
public:
    // False, and a logged error, when the mixer exposes no parameter of that name.
    bool setFloat(const std::string& parameter, float decibels);
    std::optional<float> getFloat(const std::string& parameter) const;
    bool hasGroup(const std::string& group) const;
    // The linear gain of a group and its parents; "" is Master.
    float groupGain(const std::string& group) const;

    // Null when there is no such mixer (the caller logs that) or its file has errors (logged here).
    static std::shared_ptr<AudioMixer> load(const std::string& name, const std::filesystem::path& audioDir);
    static std::shared_ptr<AudioMixer> fromJson(const nlohmann::json& doc, const std::string& file);

private:
    struct Group {
        std::string parent;     // empty for Master
        std::string parameter;  // the exposed parameter that sets its level, or empty
        float decibels = 0.0f;  // its level when no parameter sets it
    };

    float groupDecibels(const Group& g) const;

    std::map<std::string, Group> groups_;
    std::map<std::string, float> parameters_;
};

}  // namespace engine
