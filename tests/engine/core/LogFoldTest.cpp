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

// A line written again and again is kept once, with its repeats counted at least every 600.
TEST(LogFold, RepeatedLinesAreCountedNotWritten) {
    LogCapture log;
    for (int i = 0; i < 1500; ++i) logError("the same failure");
    logWarning("the same failure");
    logWarning("the same failure");
    logWarning("something else");
    logInfo("something else");
    EXPECT_EQ(texts(log), (std::vector<std::string>{
                              "error the same failure",
                              "error \u2026 repeated 600 times",
                              "error \u2026 repeated 600 times",
                              "error \u2026 repeated 299 times",
                              "warning the same failure",
                              "warning \u2026 repeated 1 time",
                              "warning something else",
                              "info something else",
                          }));
}

// Lines since a mark always show a line that repeats one from before it.
TEST(LogFold, AMarkEndsTheCount) {
    logError("before and after the mark");
    logError("before and after the mark");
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
    EXPECT_LE(log.lines().size(), 4u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "\u2026 repeated 600 times"));
}
