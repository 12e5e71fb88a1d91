/*
 * Checks which addresses ExternalUrl accepts and what opening one leaves in the log. The table
 * tests acceptable() by itself, while the two open() cases run under a LogCapture, so the return
 * value and the logged line are compared together.
 */
#include "engine/core/LogCapture.h"
#include "engine/platform/ExternalUrl.h"

#include <gtest/gtest.h>

namespace {

using engine::ExternalUrl;

TEST(ExternalUrl, AcceptsOnlyPlainWebAndMailAddresses) {
    const std::pair<std::string, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org/?a=1&b=2", true},
        {"mailto:support@example.org", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new-window", false},
        {"https://example.org/\"; rm -rf ~", false},
        {"https://example.org/" + std::string(3000, 'a'), false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(ExternalUrl::acceptable(url), ok) << url;
}

TEST(ExternalUrl, WithoutAWindowTheAddressIsOnlyLogged) {
    engine::LogCapture log;
    EXPECT_TRUE(ExternalUrl::open("https://example.org/store"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "https://example.org/store"));
}

TEST(ExternalUrl, ARefusedAddressIsALoggedError) {
    engine::LogCapture log;
    EXPECT_FALSE(ExternalUrl::open("file:///home"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "file:///home"));
}

}  // namespace
