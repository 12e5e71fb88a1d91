// A seeded headless run repeats: two runs of a mission with the same seed tell the same story,
// line for line, however busy the machine is while they load.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <future>
#include <sstream>
#include <string>

namespace {

int play(const ScratchDir& data, std::string& out) {
    return runGame({"--headless", "--autoplay", "0", "--seed", "7", "--network", "on", "--log-level", "error",
                    "--data-dir", data.path().string()},
                   &out);
}

// The demo's lines without the wall-clock part of the summary (its wall time, ratio and memory).
std::string story(const std::string& out) {
    std::istringstream in(out);
    std::string line, kept;
    while (std::getline(in, line)) {
        if (line.rfind("autoplay: ", 0) != 0) continue;
        kept += line.substr(0, line.find(", wall ")) + '\n';
    }
    return kept;
}

}  // namespace

// The two run side by side, so each loads its scenes while the other takes the machine.
TEST(SeededRun, TwoRunsOfAMissionWithOneSeedRepeatLineForLine) {
    ScratchDir first, second;
    std::string firstOut, secondOut;
    auto firstRun = std::async(std::launch::async, [&] { return play(first, firstOut); });
    const int secondCode = play(second, secondOut);
    ASSERT_EQ(firstRun.get(), 0) << firstOut;
    ASSERT_EQ(secondCode, 0) << secondOut;
    const std::string story1 = story(firstOut);
    for (const std::string step : {"autoplay: loading", "autoplay: riding ", "autoplay: cash ", "autoplay: simulated "})
        EXPECT_NE(story1.find(step), std::string::npos) << "no \"" << step << "\" in\n" << story1;
    EXPECT_EQ(story1, story(secondOut));
}
