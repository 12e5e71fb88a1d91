// The game in a real window under Xvfb with Mesa's software renderer: the main menu and the
// gameplay HUD are drawn, not blank.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <set>

namespace {

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") == 0; }

struct Picture {
    int width = 0, height = 0;
    std::size_t colours = 0;
    std::size_t whitePixels = 0;  // UI text is drawn in white
    std::size_t whiteTop = 0;     // in the top tenth of the picture
    std::size_t whiteBottom = 0;  // in the bottom tenth
};

Picture look(const std::filesystem::path& png) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(png.string().c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    std::set<unsigned> seen;
    for (int i = 0; i < p.width * p.height; ++i) {
        const unsigned char* px = data + 3 * i;
        seen.insert(px[0] << 16 | px[1] << 8 | px[2]);
        if (px[0] <= 230 || px[1] <= 230 || px[2] <= 230) continue;
        ++p.whitePixels;
        const int row = i / p.width;
        if (row < p.height / 10) ++p.whiteTop;
        if (row >= p.height - p.height / 10) ++p.whiteBottom;
    }
    p.colours = seen.size();
    stbi_image_free(data);
    return p;
}

int screenshot(const ScratchDir& data, const std::filesystem::path& png, const std::string& sceneArgs) {
    // The display drivers keep a few allocations to the end of the process; they are not ours.
    // The X authority file stays in the data directory, so xvfb-run has no directory of its own to
    // clean up and its exit code is the game's.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -f '" + (data.path() / "Xauthority").string() +
                            "' -s '-screen 0 1280x720x24' " + std::string(KICKSTAND_BINARY) +
                            " --seconds 2 --network on " + sceneArgs + " --data-dir '" + data.path().string() +
                            "' --screenshot '" + png.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Window, TheMainMenuTheGameplayHudAndATestSceneWithMeshesAreDrawn) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (tools/install-deps installs it): no window test";
    ScratchDir data;
    const std::string meshes = std::string("--scene-file '") + KICKSTAND_ASSETS_DIR + "/scenes/tests/RenderTest.json'";
    int n = 0;
    for (const std::string& scene : {std::string("--scene 0"), std::string("--scene 1"), meshes}) {
        SCOPED_TRACE(scene);
        const auto png = data.path() / ("shot" + std::to_string(n++) + ".png");
        ASSERT_EQ(screenshot(data, png, scene), 0);
        const Picture p = look(png);
        EXPECT_EQ(p.width, 1280);
        EXPECT_EQ(p.height, 720);
        EXPECT_GT(p.colours, 50u) << "more than a few distinct colours";
        EXPECT_GT(p.whitePixels, 500u) << "UI text is drawn";
    }
}

// A phone held upright: once the privacy form and the control choice are answered, the riding HUD
// keeps its pills at the top and its pedals at the bottom of the window instead of running past
// its edges.
TEST(Window, APortraitWindowShowsTheHudFromTopToBottom) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed (tools/install-deps installs it): no window test";
    ScratchDir data;
    const auto png = data.path() / "portrait.png";
    const std::string commands = "printf '%s\\n' "
                                 "'{\"cmd\":\"frames\",\"n\":5}' "
                                 "'{\"cmd\":\"click\",\"path\":\"/ConsentForm/Card/Accept\"}' "
                                 "'{\"cmd\":\"frames\",\"n\":5}' "
                                 "'{\"cmd\":\"click\",\"path\":\"/BikeHud/ControlSelection/Manual\"}' "
                                 "'{\"cmd\":\"frames\",\"n\":30}' "
                                 "'{\"cmd\":\"screenshot\",\"file\":\"" + png.string() + "\"}' "
                                 "'{\"cmd\":\"quit\"}' | ";
    const std::string cmd = commands + "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -f '" + (data.path() / "Xauthority").string() +
                            "' -s '-screen 0 720x1280x24' " + std::string(KICKSTAND_BINARY) +
                            " --window 720x1280 --automation --scene 1 --network on --data-dir '" + data.path().string() +
                            "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const Picture p = look(png);
    EXPECT_EQ(p.width, 720);
    EXPECT_EQ(p.height, 1280);
    EXPECT_GT(p.whiteTop, 100u) << "the cash, XP and mission pills' figures";
    EXPECT_GT(p.whiteBottom, 100u) << "the pedals' labels and the instruction";
}
