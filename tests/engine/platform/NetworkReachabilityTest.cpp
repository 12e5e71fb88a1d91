/*
 * Checks how NetworkReachability decides that the machine is online. The rule, anyReachable(), is
 * run on made-up interface lists, then on what systemInterfaces() reports for this machine. An
 * override set through a static call replaces the answer of reachable(), so the fixture clears it
 * after each test.
 */
#include "engine/platform/NetworkReachability.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::NetworkReachability;
using Interface = NetworkReachability::Interface;

class NetworkReachabilityTest : public ::testing::Test {
protected:
    // The override outlives the test that set it, so it is cleared here even when an assertion
    // ends a test early.
    ~NetworkReachabilityTest() override { NetworkReachability::setOverride(std::nullopt); }
};

TEST_F(NetworkReachabilityTest, OnlyAnUpNonLoopbackInterfaceWithAnAddressCounts) {
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        bool reachable;
    };
    // After the name, an interface lists whether it is up, whether it is loopback and whether it
    // has an address.
    const Case cases[] = {
        {"none", {}, false},
        {"loopback only", {{"lo", true, true, true}}, false},
        {"wired link up with an address", {{"lo", true, true, true}, {"eth0", true, false, true}}, true},
        {"link down", {{"eth0", false, false, true}}, false},
        {"up without an address", {{"wlan0", true, false, false}}, false},
        {"one of several", {{"eth0", false, false, true}, {"wlan0", true, false, false}, {"usb0", true, false, true}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(NetworkReachability::anyReachable(c.interfaces), c.reachable) << c.what;
}

TEST_F(NetworkReachabilityTest, TheOverrideWinsUntilItIsCleared) {
    NetworkReachability::setOverride(false);
    EXPECT_FALSE(NetworkReachability::reachable());
    NetworkReachability::setOverride(true);
    EXPECT_TRUE(NetworkReachability::reachable());
    EXPECT_EQ(NetworkReachability::currentOverride(), std::optional<bool>(true));
    NetworkReachability::setOverride(std::nullopt);
    // Compared with the rule itself, not a fixed answer, because the machine running the test may
    // be online or not.
    EXPECT_EQ(NetworkReachability::reachable(), NetworkReachability::anyReachable(NetworkReachability::systemInterfaces()));
}

TEST_F(NetworkReachabilityTest, TheSystemsLoopbackIsNeverCounted) {
    const auto interfaces = NetworkReachability::systemInterfaces();
    auto lo = std::find_if(interfaces.begin(), interfaces.end(), [](const Interface& i) { return i.name == "lo"; });
    if (lo == interfaces.end()) GTEST_SKIP() << "this machine has no interface named lo";
    EXPECT_TRUE(lo->loopback);
    EXPECT_FALSE(NetworkReachability::anyReachable({*lo}));
}

}  // namespace
