#include "Fixture.h"

#include "engine/core/LogCapture.h"

#include <stdexcept>

using namespace engine;

namespace {

std::vector<std::string> texts(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.lines()) out.push_back(std::string(logLevelName(l.level)) + " " + l.text);
    return out;
}

}  // namespace

// A line written again and again is kept ten times in a row, then its repeats are counted, in a
// line at least every 600.
TEST(LogFold, RepeatedLinesAreCountedNotWritten) {
    LogCapture log;
    for (int i = 0; i < 1500; ++i) logError("the same failure");
    for (int i = 0; i < 11; ++i) logWarning("the same failure");
    logWarning("something else");
    logInfo("something else");
    std::vector<std::string> expected(10, "error the same failure");
    for (const char* line : {"error \u2026 repeated 600 times", "error \u2026 repeated 600 times",
                             "error \u2026 repeated 290 times"}) {
        expected.push_back(line);
    }
    expected.insert(expected.end(), 10, "warning the same failure");
    for (const char* line : {"warning \u2026 repeated 1 time", "warning something else", "info something else"}) {
        expected.push_back(line);
    }
    EXPECT_EQ(texts(log), expected);
}

// Lines since a mark always show a line that repeats one from before it.
TEST(LogFold, AMarkEndsTheCount) {
    for (int i = 0; i < 20; ++i) logError("before and after the mark");
    LogCapture log;
    logError("before and after the mark");
    EXPECT_EQ(texts(log), (std::vector<std::string>{"error before and after the mark"}));
}

// A callback that throws every frame fills the log with a handful of lines, not one a frame.
TEST_F(EngineTest, ACallbackThatThrowsEveryFrameIsFoldedInTheLog) {
    struct Broken : Behaviour {
        void update() override { throw std::runtime_error("no wheels"); }
    };
    GameObject::create("Bike")->addComponent<Broken>();
    LogCapture log;
    frames(1300);
    EXPECT_TRUE(log.contains(LogLevel::Error, "no wheels"));
    EXPECT_LE(log.lines().size(), 13u) << "ten lines and a count every 600 frames";
    EXPECT_TRUE(log.contains(LogLevel::Error, "\u2026 repeated 600 times"));
}
