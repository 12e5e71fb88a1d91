#pragma once
#include "kits/ads/AdsSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace kits::ads {

// Reads the network's settings from a JSON object. A key it does not know, or a value of the wrong
// kind or out of range, is logged with its name and the source, and that setting keeps its value.
class AdsSettingsFile {
public:
    // A missing file is no error: the defaults stand.
    static AdsSettings read(const std::filesystem::path& file, AdsSettings settings = {});
    // Applies the keys of `values` over `settings`; returns the number of rejected keys.
    static int apply(const nlohmann::json& values, const std::string& source, AdsSettings& settings);
    // The keys `apply` knows, besides those handled by the console alone.
    static bool knows(const std::string& key);
    static nlohmann::json toJson(const AdsSettings& settings);
};

}  // namespace kits::ads
