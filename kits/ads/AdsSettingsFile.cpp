/*
 * Turns a JSON object into ad network settings and back. One reader per kind of value checks type
 * and range before it writes, so a rejected value leaves the setting as it was. applyOne pairs
 * each key with its reader and field; apply runs it over a whole object and counts the rejections,
 * read feeds apply a parsed file, and knows probes applyOne with a null value.
 */
#include "kits/ads/AdsSettingsFile.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>

namespace kits::ads {

namespace {

using json = nlohmann::json;

bool readSeconds(const json& v, double& out) {
    // The type test has to come first, because get<double>() throws on a string or null. Both ends
    // are allowed: 0 and 600 pass, 600.5 does not.
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 600.0) return false;
    out = v.get<double>();
    return true;
}

bool readFill(const json& v, double& out) {
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) return false;
    out = v.get<double>();
    return true;
}

bool readOrder(const json& v, RewardOrder& out) {
    if (!v.is_string()) return false;
    if (v == "earnThenClose") out = RewardOrder::EarnThenClose;
    else if (v == "closeThenEarn") out = RewardOrder::CloseThenEarn;
    else return false;
    return true;
}

// Indexed by the enum's value when reading and when writing, so the order must match
// ConsentAnswer: Form is 0 and "form" comes first, Error is 3 and "error" comes last.
constexpr std::array<const char*, 4> kConsentNames = {"form", "accept", "decline", "error"};

bool readConsent(const json& v, ConsentAnswer& out) {
    if (!v.is_string()) return false;
    for (std::size_t i = 0; i < kConsentNames.size(); ++i) {
        if (v == kConsentNames[i]) {
            out = static_cast<ConsentAnswer>(i);
            return true;
        }
    }
    return false;
}

bool readSeed(const json& v, std::uint32_t& out) {
    // The range is checked in long long, so 4294967296 is refused instead of wrapping to 0. A
    // fraction such as 7.5 already fails the integer test.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 0xffffffffLL) return false;
    out = v.get<std::uint32_t>();
    return true;
}

// False when the value is rejected; `known` false when the key is not a setting.
bool applyOne(const std::string& key, const json& v, AdsSettings& s, bool& known) {
    // Set up front so that a matching branch can return straight from its reader; a key that
    // matches none of them clears it again.
    known = true;
    if (key == "fill") return readFill(v, s.fill);
    if (key == "latency") return readSeconds(v, s.latency);
    if (key == "interstitialSeconds") return readSeconds(v, s.interstitialSeconds);
    if (key == "rewardedSeconds") return readSeconds(v, s.rewardedSeconds);
    if (key == "rewardedCloseSeconds") return readSeconds(v, s.rewardedCloseSeconds);
    if (key == "rewardOrder") return readOrder(v, s.rewardOrder);
    if (key == "consent") return readConsent(v, s.consent);
    if (key == "seed") return readSeed(v, s.seed);
    known = false;
    return false;
}

}  // namespace

bool AdsSettingsFile::knows(const std::string& key) {
    AdsSettings scratch;
    bool known = false;
    // A null value fails every reader's type test, so the result is ignored and `known` alone
    // gives the answer.
    applyOne(key, json(), scratch, known);
    return known;
}

int AdsSettingsFile::apply(const json& values, const std::string& source, AdsSettings& settings) {
    if (!values.is_object()) {
        engine::logError("Ad network settings in {}: not a JSON object; the defaults are used", source);
        return 1;
    }
    int rejected = 0;
    for (const auto& [key, value] : values.items()) {
        bool known = false;
        // Good keys still apply beside bad ones: {"fill": 2, "seed": 9} sets the seed, keeps the
        // old fill and returns 1.
        if (applyOne(key, value, settings, known)) continue;
        ++rejected;
        if (!known) engine::logError("Ad network settings in {}: unknown key \"{}\" ignored", source, key);
        else engine::logError("Ad network settings in {}: bad value {} for \"{}\"; it keeps its default", source,
                              value.dump(), key);
    }
    return rejected;
}

AdsSettings AdsSettingsFile::read(const std::filesystem::path& file, AdsSettings settings) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return settings;
    std::ifstream in(file);
    // With exceptions turned off, bad syntax yields a discarded value, and so does a file that
    // exists but cannot be opened.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        engine::logError("Ad network settings in {}: not valid JSON; the defaults are used", file.string());
        return settings;
    }
    apply(doc, file.string(), settings);
    return settings;
}

json AdsSettingsFile::toJson(const AdsSettings& s) {
    // Uses the key names and spellings that apply reads, so a setting added there needs its line
    // here as well.
    return {{"fill", s.fill},
            {"latency", s.latency},
            {"interstitialSeconds", s.interstitialSeconds},
            {"rewardedSeconds", s.rewardedSeconds},
            {"rewardedCloseSeconds", s.rewardedCloseSeconds},
            {"rewardOrder", s.rewardOrder == RewardOrder::EarnThenClose ? "earnThenClose" : "closeThenEarn"},
            {"consent", kConsentNames[static_cast<std::size_t>(s.consent)]},
            {"seed", s.seed}};
}

}  // namespace kits::ads
