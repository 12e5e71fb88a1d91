#pragma once

namespace kits::analytics {

// The outcome of the SDK's dependency check; only Available lets analytics run.
enum class DependencyStatus { Available = 0, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };

const char* dependencyStatusName(DependencyStatus status);

}  // namespace kits::analytics
