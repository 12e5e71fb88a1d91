// The command line of `kickstand`: the demo mode's mission index and what it may not be mixed with.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Parsed {
    std::optional<int> exitCode;
    app::Options options;
};

Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "kickstand");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    p.exitCode = app::parseOptions(static_cast<int>(argv.size()), argv.data(), p.options);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return p;
}

}  // namespace

TEST(Options, AutoplayTakesAnOptionalMissionIndex) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> exitCode;
        std::optional<int> mission;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt, std::nullopt},
        {{"--autoplay"}, std::nullopt, 0},
        {{"--autoplay", "--headless"}, std::nullopt, 0},
        {{"--headless", "--autoplay", "5"}, std::nullopt, 5},
        {{"--autoplay=18"}, std::nullopt, 18},
        {{"--autoplay", "0", "--autoplay", "5"}, std::nullopt, 5},
        {{"--autoplay", "-1"}, 2, std::nullopt},
        {{"--autoplay", "two"}, 2, std::nullopt},
        {{"--autoplay", "1.5"}, 2, std::nullopt},
        {{"--autoplay", "0", "--automation"}, 2, std::nullopt},
        {{"--autoplay", "--frames", "10"}, 2, std::nullopt},
        {{"--check-content", "--autoplay"}, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.exitCode, c.exitCode);
        if (!c.exitCode) {
            EXPECT_EQ(p.options.autoplay, c.mission);
        }
    }
}

TEST(Options, HelpDescribesTheDemoMode) {
    std::vector<std::string> args = {"kickstand", "--help"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    app::Options o;
    testing::internal::CaptureStdout();
    const auto code = app::parseOptions(static_cast<int>(argv.size()), argv.data(), o);
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(help.find("--autoplay N"), std::string::npos) << help;
    EXPECT_NE(help.find("mission N (default 0)"), std::string::npos) << help;
}
