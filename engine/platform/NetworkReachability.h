#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Whether the device has a network: a non-loopback interface that is up and has an address counts.
// The command line and the automation console can override what the system says.
class NetworkReachability {
public:
    struct Interface {
        std::string name;
        bool up = false;
        bool loopback = false;
        bool hasAddress = false;  // an IPv4 or IPv6 address that is not link-local
    };

    // The override when one is set, otherwise the system's interfaces (asked at most once a second).
    static bool reachable();
    // Nothing: ask the system again.
    static void setOverride(std::optional<bool> reachable);
    static std::optional<bool> currentOverride();

    static bool anyReachable(const std::vector<Interface>& interfaces);
    static std::vector<Interface> systemInterfaces();
};

}  // namespace engine
