// The command line of `kickstand`: the demo mode's mission index and what it may not be mixed with.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// An empty exitCode means the program may go on with the options. A number means it should end
// with that code.
struct Parsed {
    std::optional<int> exitCode;
    app::Options options;
};

// Puts the program's name in front, as the parser expects in argv[0]. The arguments are taken by
// value because argv needs writable text. The pointers are collected only after the insert, which
// would move the strings.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "kickstand");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    // Both streams are captured and thrown away, to keep the parser's messages out of the test's
    // own output.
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
    // Without a number the mission is 0, and an option right after --autoplay is not taken for its
    // number. Given twice, the last one counts. The word all must be in lower case. Anything else,
    // or mixing it with --automation, --frames or --check-content, ends with exit code 2.
    const std::vector<Case> cases = {
        {{}, std::nullopt, std::nullopt},
        {{"--autoplay"}, std::nullopt, 0},
        {{"--autoplay", "--headless"}, std::nullopt, 0},
        {{"--headless", "--autoplay", "5"}, std::nullopt, 5},
        {{"--autoplay=18"}, std::nullopt, 18},
        {{"--autoplay", "0", "--autoplay", "5"}, std::nullopt, 5},
        {{"--autoplay", "all"}, std::nullopt, app::Options::allMissions},
        {{"--autoplay", "All"}, 2, std::nullopt},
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
        // A refused command line has no mission to compare, so its last column is not read.
        if (!c.exitCode) {
            EXPECT_EQ(p.options.autoplay, c.mission);
        }
    }
}

// Losing on purpose is a way of playing one mission of the demo, never a mode of its own.
TEST(Options, LoseGoesWithTheDemoOfOneMission) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> exitCode;
        bool lose;
    };
    // --lose may come before --autoplay, so whether the two go together can be judged only once
    // the whole line is read. It also works with mission 0 left unsaid, but not with all.
    const std::vector<Case> cases = {
        {{"--autoplay", "7", "--lose"}, std::nullopt, true},
        {{"--lose", "--autoplay"}, std::nullopt, true},
        {{"--autoplay", "7"}, std::nullopt, false},
        {{"--lose"}, 2, false},
        {{"--lose", "--headless", "--automation"}, 2, false},
        {{"--autoplay", "all", "--lose"}, 2, false},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.exitCode, c.exitCode);
        // As above, the lose column counts only for lines that are accepted.
        if (!c.exitCode) {
            EXPECT_EQ(p.options.lose, c.lose);
        }
    }
}

TEST(Options, HelpDescribesTheDemoMode) {
    // Calls the parser directly, because parse() throws the printed text away and that text is
    // what is tested here.
    std::vector<std::string> args = {"kickstand", "--help"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    app::Options o;
    testing::internal::CaptureStdout();
    const auto code = app::parseOptions(static_cast<int>(argv.size()), argv.data(), o);
    const std::string help = testing::internal::GetCapturedStdout();
    // Help is a normal end: code 0, not the empty result that would start the game.
    EXPECT_EQ(code, 0);
    EXPECT_NE(help.find("--autoplay N"), std::string::npos) << help;
    EXPECT_NE(help.find("mission N (default 0)"), std::string::npos) << help;
}

TEST(Options, HelpListsTheExitCodes) {
    std::vector<std::string> args = {"kickstand", "--help"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    app::Options o;
    testing::internal::CaptureStdout();
    app::parseOptions(static_cast<int>(argv.size()), argv.data(), o);
    const std::string help = testing::internal::GetCapturedStdout();
    // Number and meaning are looked for together, so a code listed with the wrong meaning fails
    // too.
    for (const char* code : {"0 normal", "1 a demonstration that did not win", "2 bad arguments", "3 content errors",
                             "4 no OpenGL 3.3"})
        EXPECT_NE(help.find(code), std::string::npos) << code << " in " << help;
}

// A bad count or time is refused with exit 2 and a sentence saying what the option expects.
TEST(Options, FramesAndSecondsSayWhatTheyExpect) {
    // An empty says means that the message is not checked.
    struct Case {
        std::vector<std::string> args;
        std::optional<int> exitCode;
        std::string says;
    };
    // 0 is a valid number of frames. A fraction is refused for frames but accepted for seconds,
    // and the messages differ to match. Two rows also expect the rejected word to be quoted back.
    const std::vector<Case> cases = {
        {{"--frames", "120"}, std::nullopt, ""},
        {{"--frames", "0"}, std::nullopt, ""},
        {{"--frames", "abc"}, 2, "expects a number of frames, a whole number from 0, not \"abc\""},
        {{"--frames", "-3"}, 2, "a whole number from 0"},
        {{"--frames", "2.5"}, 2, "a whole number from 0"},
        {{"--seconds", "2.5"}, std::nullopt, ""},
        {{"--seconds", "soon"}, 2, "expects a number of seconds, a number from 0, not \"soon\""},
        {{"--seconds", "-1"}, 2, "a number from 0"},
    };
    for (const auto& c : cases) {
        // Reads two arguments, so each row needs an option and its value.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "kickstand");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        app::Options o;
        // Only the error stream is captured, since that is where the explanation must appear.
        testing::internal::CaptureStderr();
        const auto code = app::parseOptions(static_cast<int>(argv.size()), argv.data(), o);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.exitCode);
        if (!c.says.empty()) {
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
        }
    }
}
