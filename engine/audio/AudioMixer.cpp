/*
 * Builds a tree of named volume groups from JSON and works out a group's gain by multiplying
 * levels up to the root. fromJson checks the whole tree before handing a mixer out: the parameters
 * that groups name exist, the parents exist and no chain loops. The gain methods rely on this and
 * check nothing again, so code that changes the groups later has to keep these rules. Once loaded,
 * setFloat changes the levels of parameters but not the set of names.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioGain.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {
namespace {

using json = nlohmann::json;

constexpr const char* kMaster = "Master";

bool readParameters(const json& v, std::map<std::string, float>& out, const std::string& file) {
    if (!v.is_object()) {
        logError("{} at /parameters: expected an object of parameter names and levels in decibels", file);
        return false;
    }
    // A bad entry is logged and skipped rather than ending the read, so one load reports every
    // wrong level.
    bool ok = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it.value().is_number()) {
            logError("{} at /parameters/{}: expected a level in decibels", file, it.key());
            ok = false;
            continue;
        }
        out[it.key()] = it.value().get<float>();
    }
    return ok;
}

}  // namespace

bool AudioMixer::setFloat(const std::string& parameter, float decibels) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        logError("Audio mixer \"{}\" has no parameter \"{}\"", name, parameter);
        return false;
    }
    // A NaN or an infinity stored here would spread through the product in groupGain to every
    // group below the one that uses it.
    if (!std::isfinite(decibels)) {
        logError("Audio mixer \"{}\": \"{}\" cannot be set to {}", name, parameter, decibels);
        return false;
    }
    it->second = decibels;
    return true;
}

std::optional<float> AudioMixer::getFloat(const std::string& parameter) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
}

bool AudioMixer::hasGroup(const std::string& group) const { return groups_.count(group.empty() ? kMaster : group) > 0; }

float AudioMixer::groupDecibels(const Group& g) const {
    if (g.parameter.empty()) return g.decibels;
    // at() finds the name because fromJson accepts a parameter name only when it is in
    // parameters_, and nothing here removes one.
    return parameters_.at(g.parameter);
}

float AudioMixer::groupGain(const std::string& group) const {
    // Multiplying gains is adding decibels: a group at -6 under Master at -4 is heard at -10. An
    // unknown group skips the loop and gives 1.
    float gain = 1.0f;
    // The chain was checked for loops when the mixer loaded.
    for (auto it = groups_.find(group.empty() ? kMaster : group); it != groups_.end(); it = groups_.find(it->second.parent)) {
        gain *= AudioGain::fromDecibels(groupDecibels(it->second));
        // Ends at the root without looking up its empty parent: a file can name a group "", and
        // finding that one would start the chain again.
        if (it->second.parent.empty()) break;
    }
    return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::fromJson(const json& doc, const std::string& file) {
    if (!doc.is_object()) {
        logError("{}: a mixer is an object with \"parameters\" and \"groups\"", file);
        return nullptr;
    }
    auto mixer = std::make_shared<AudioMixer>();
    // Master exists at 0 dB even when the file leaves it out; an entry for it below replaces this
    // one.
    mixer->groups_[kMaster] = Group{};
    bool ok = true;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "about" && it.key() != "parameters" && it.key() != "groups") {
            logError("{} at /{}: unknown key", file, it.key());
            ok = false;
        }
    }
    // Parameters are read before the groups because a group's volume may name one. The call stands
    // left of && so that it runs even after an earlier error.
    if (doc.contains("parameters")) ok = readParameters(doc["parameters"], mixer->parameters_, file) && ok;
    const json groups = doc.value("groups", json::object());
    if (!groups.is_object()) {
        logError("{} at /groups: expected an object of group names", file);
        return nullptr;
    }
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        const std::string at = file + " at /groups/" + it.key();
        const json& g = it.value();
        if (!g.is_object()) {
            logError("{}: expected an object with \"volume\" and \"parent\"", at);
            ok = false;
            continue;
        }
        Group group;
        if (it.key() != kMaster) group.parent = kMaster;
        for (auto k = g.begin(); k != g.end(); ++k) {
            if (k.key() == "volume" && k.value().is_number()) group.decibels = k.value().get<float>();
            else if (k.key() == "volume" && k.value().is_string() && mixer->parameters_.count(k.value().get<std::string>()))
                group.parameter = k.value().get<std::string>();
            else if (k.key() == "parent" && k.value().is_string() && it.key() != kMaster) group.parent = k.value().get<std::string>();
            else {
                logError("{}/{}: expected \"volume\" (decibels or the name of a parameter) or \"parent\" (a group name; "
                         "Master has none)",
                         at, k.key());
                ok = false;
            }
        }
        mixer->groups_[it.key()] = group;
    }
    // Parents are checked only once all groups are in, so a group may name a parent that is read
    // after it.
    for (const auto& [groupName, group] : mixer->groups_) {
        std::string parent = group.parent;
        for (std::size_t steps = 0; !parent.empty(); ++steps) {
            auto p = mixer->groups_.find(parent);
            // A chain without a loop meets each group at most once, so it ends before the count is
            // reached. With Master, A and B, where A and B name each other, the walk from A is
            // stopped at step 3.
            if (p == mixer->groups_.end() || steps >= mixer->groups_.size()) {
                logError("{} at /groups/{}: {}", file, groupName,
                         p == mixer->groups_.end() ? "no group named \"" + parent + "\"" : std::string("its parents loop"));
                ok = false;
                break;
            }
            parent = p->second.parent;
        }
    }
    return ok ? mixer : nullptr;
}

std::shared_ptr<AudioMixer> AudioMixer::load(const std::string& name, const std::filesystem::path& audioDir) {
    // The name is checked before it becomes part of a path.
    if (!AudioClipLoader::isClipName(name)) {
        logError("Audio mixer name \"{}\" is not a name inside the audio folder", name);
        return nullptr;
    }
    const auto file = audioDir / "mixers" / (name + ".json");
    if (!std::filesystem::is_regular_file(file)) return nullptr;
    auto doc = Resources::readJson(file);
    if (!doc) return nullptr;
    return fromJson(*doc, file.string());
}

}  // namespace engine
