#pragma once
#include "kits/analytics/DependencyStatus.h"

#include <filesystem>

namespace kits::analytics {

// How the stand-in behaves: what the dependency check reports, which channel refuses events, and
// where events are written as JSON lines (nowhere when empty).
struct AnalyticsSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    bool sdkFails = false;
    bool engineChannelFails = false;
    std::filesystem::path eventsFile;
};

}  // namespace kits::analytics
