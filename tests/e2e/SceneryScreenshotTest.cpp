// The world's look in a real window under Xvfb: a night mission is drawn darker than a day one,
// and the main menu's backdrop moves between two moments.
#include <stb/stb_image.h>

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Mean brightness (0..255) of the rows from y0 to y1 and the columns from x0 to x1.
    double brightness(int x0, int y0, int x1, int y1) const {
        double sum = 0.0;
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                const unsigned char* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        return n ? sum / static_cast<double>(n) : 0.0;
    }
};

Image load(const std::filesystem::path& png) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &image.width, &image.height, &channels, 3);
    if (!data) return image;
    image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    stbi_image_free(data);
    return image;
}

// Plays the commands in a window; the X authority file stays in the data directory. Consent is
// given and no ad fills, so nothing covers the world.
int windowRun(const ScratchDir& data, const std::string& args, const std::vector<std::string>& commands) {
    std::ofstream(data.path() / "adnetwork.json") << R"({"consent": "accept", "fill": 0})";
    const auto script = data.path() / "commands.jsonl";
    std::ofstream out(script);
    for (const std::string& c : commands) out << c << "\n";
    out << R"({"cmd":"quit"})" << "\n";
    out.close();
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -f '" + (data.path() / "Xauthority").string() +
                            "' -s '-screen 0 1280x720x24' " + std::string(KICKSTAND_BINARY) +
                            " --automation --network on " + args + " --data-dir '" + data.path().string() + "' < '" +
                            script.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string screenshot(const std::filesystem::path& png) {
    return R"({"cmd":"screenshot","file":")" + png.string() + R"("})";
}

// The first mission rides by day, mission 17 (index 16) at night: its sky and ground are dark.
TEST(SceneryWindow, ANightMissionIsDrawnDarkerThanADayMission) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (tools/install-deps installs it): no window test";
    double sky[2] = {0, 0}, street[2] = {0, 0};
    for (int mission : {0, 16}) {
        SCOPED_TRACE(mission);
        ScratchDir data;
        {
            GameProcess setup(data.path());
            setup.send({{"cmd", "prefs_set"}, {"key", "currentLevel"}, {"type", "int"}, {"value", mission}});
            setup.send({{"cmd", "frames"}, {"n", 2}});
            ASSERT_EQ(setup.quit(), 0);
        }
        // The bike stands on the lake's south shore looking north: sky above, grass and sand below.
        const auto png = data.path() / "mission.png";
        ASSERT_EQ(windowRun(data, "--scene 1",
                            {R"({"cmd":"frames","n":5})", R"({"cmd":"click","path":"/BikeHud/ControlSelection/Manual"})",
                             R"({"cmd":"set","path":"/PlayerBike","component":"Transform","field":"eulerAngles","value":[0,0,0]})",
                             R"({"cmd":"set","path":"/PlayerBike","component":"Transform","field":"position","value":[-124,0.4,-120]})",
                             R"({"cmd":"seconds","s":1})", screenshot(png)}),
                  0);
        const Image shot = load(png);
        ASSERT_EQ(shot.width, 1280);
        const int i = mission == 0 ? 0 : 1;
        // Between the HUD's header and the far shore.
        sky[i] = shot.brightness(0, 90, 830, 122);
        // The shore at the left edge, between the instructions and the steering dial.
        street[i] = shot.brightness(0, 262, 90, 322);
    }
    EXPECT_GT(sky[0], 110.0) << "a day sky is bright";
    EXPECT_LT(sky[1], sky[0] * 0.5) << "the night sky is dark";
    EXPECT_LT(street[1], street[0] * 0.6) << "the ground at night is darker";
}

// The bike on the menu's turntable turns: the right half of the picture changes between two
// moments, while the menu's title area stays as it was.
TEST(SceneryWindow, TheMenuBackdropTurnsBetweenTwoMoments) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (tools/install-deps installs it): no window test";
    ScratchDir data;
    const auto first = data.path() / "first.png", second = data.path() / "second.png";
    ASSERT_EQ(windowRun(data, "--scene 0",
                        {R"({"cmd":"seconds","s":0.5})", screenshot(first), R"({"cmd":"seconds","s":1.5})", screenshot(second)}),
              0);
    const Image a = load(first), b = load(second);
    ASSERT_EQ(a.width, 1280);
    ASSERT_EQ(b.width, 1280);
    auto changed = [&](int x0, int y0, int x1, int y1) {
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t k = static_cast<std::size_t>((y * a.width + x) * 3);
                if (std::abs(a.rgb[k] - b.rgb[k]) + std::abs(a.rgb[k + 1] - b.rgb[k + 1]) + std::abs(a.rgb[k + 2] - b.rgb[k + 2]) > 30) ++n;
            }
        return n;
    };
    EXPECT_GT(changed(840, 230, 1240, 560), 2000) << "the turntable's bike has turned";
    EXPECT_LT(changed(440, 110, 940, 190), 200) << "the title stays put";
}

}  // namespace
