/*
 * Maps each dependency check outcome to its enumerator's spelling, returned as a string literal; a
 * value outside the enum falls past the switch and yields "Unknown".
 */
#include "kits/analytics/DependencyStatus.h"

namespace kits::analytics {

const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown";
}

}  // namespace kits::analytics
