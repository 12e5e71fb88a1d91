/*
 * Folds the system's address list into one record per interface and tests those records to tell
 * whether there is a network. The answer is cached next to the override, both under one mutex, so
 * threads may ask and set at the same time. An override wins over the cache, and changing it drops
 * the cached answer.
 */
#include "engine/platform/NetworkReachability.h"

#include "engine/core/Log.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRecheckInterval = std::chrono::seconds(1);

struct State {
    std::mutex mutex;
    std::optional<bool> override;
    std::optional<bool> lastAnswer;
    // Has a meaning only while lastAnswer holds a value.
    Clock::time_point askedAt;
};

State& state() {
    static State s;
    return s;
}

// Self-assigned addresses (169.254/16, fe80::/10) come without any network behind them.
bool routableAddress(const sockaddr* a) {
    // getifaddrs leaves the address null for an interface that has none.
    if (!a) return false;
    if (a->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(a);
        return (ntohl(in->sin_addr.s_addr) & 0xFFFF0000u) != 0xA9FE0000u;
    }
    if (a->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a);
        return !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr);
    }
    return false;
}

}  // namespace

bool NetworkReachability::anyReachable(const std::vector<Interface>& interfaces) {
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [](const Interface& i) { return i.up && !i.loopback && i.hasAddress; });
}

std::vector<NetworkReachability::Interface> NetworkReachability::systemInterfaces() {
    std::vector<Interface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        logWarning("The network interfaces could not be listed: {}", std::strerror(errno));
        return out;
    }
    // getifaddrs gives one entry per address; an interface appears once per address it has.
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        const std::string name = a->ifa_name ? a->ifa_name : "";
        auto it = std::find_if(out.begin(), out.end(), [&](const Interface& i) { return i.name == name; });
        if (it == out.end()) {
            out.push_back({name, false, false, false});
            // push_back may move the storage, so the iterator is taken again.
            it = out.end() - 1;
        }
        // The flags only ever go from false to true, so a link-local entry cannot undo a routable
        // one, whatever their order.
        it->up = it->up || (a->ifa_flags & IFF_UP) != 0;
        it->loopback = it->loopback || (a->ifa_flags & IFF_LOOPBACK) != 0;
        it->hasAddress = it->hasAddress || routableAddress(a->ifa_addr);
    }
    freeifaddrs(list);
    return out;
}

bool NetworkReachability::reachable() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (s.override) return *s.override;
    const auto now = Clock::now();
    // The lock stays held while the interfaces are listed, so callers arriving meanwhile wait and
    // then share the fresh answer.
    if (!s.lastAnswer || now - s.askedAt >= kRecheckInterval) {
        s.lastAnswer = anyReachable(systemInterfaces());
        s.askedAt = now;
    }
    return *s.lastAnswer;
}

void NetworkReachability::setOverride(std::optional<bool> reachable) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.override = reachable;
    // Without this, clearing the override could bring back an answer from before it was set.
    s.lastAnswer.reset();
}

std::optional<bool> NetworkReachability::currentOverride() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.override;
}

}  // namespace engine
