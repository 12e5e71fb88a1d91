// Real frames under Xvfb with Mesa's software renderer: the probe draws, the test reads the PNG.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; underXvfb() copies the entries for the child
// process.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Tries the directories of PATH in order and returns the first match as a full path, which
// posix_spawn() needs because it does not search by itself. An unset PATH or a missing program
// gives an empty string, and empty entries are skipped.
std::string findInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path candidate = fs::path(dir) / program;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

struct ProbeRun {
    // Stays -1 when the program could not be started or was ended by a signal.
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs the probe under xvfb-run with extra environment entries; no shell is involved.
ProbeRun underXvfb(const std::string& xvfbRun, const std::vector<std::string>& probeArgs, const fs::path& log,
              const std::vector<std::string>& extraEnv = {}) {
    // The X authority file lives beside the log: xvfb-run then keeps no directory of its own whose
    // clean-up could fail and turn the probe's exit code into its own.
    const std::string authority = (log.parent_path() / "Xauthority").string();
    // The option -a picks a free display number and -s passes on the server's arguments. The
    // screen is 1280 by 720, the size most tests expect of the picture.
    std::vector<std::string> args = {xvfbRun, "-a", "-f", authority, "-s", "-screen 0 1280x720x24", KS_RENDER_PROBE};
    args.insert(args.end(), probeArgs.begin(), probeArgs.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change until the spawn is
    // done. The array has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Mesa and D-Bus keep a few allocations until the process ends; the probe's own code is
    // checked for leaks by the unit tests.
    std::vector<std::string> env = extraEnv;
    env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    // The key keeps its equals sign, so PATH= does not match PATHS=. For an entry without one,
    // find() gives npos and adding 1 wraps to 0; the empty key matches any entry, and such an
    // entry is left out.
    auto overridden = [&](const std::string& entry) {
        const std::string key = entry.substr(0, entry.find('=') + 1);
        return std::any_of(env.begin(), env.end(), [&](const std::string& e) { return e.rfind(key, 0) == 0; });
    };
    // Inherited entries come last and only where the key is not yet set, so the values given by
    // the test win and each key appears once.
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) env.emplace_back(*e);
    // Taken only after env has its final size: growing the vector could move its strings and leave
    // these pointers behind.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open, because it copies descriptor 1 as it is then; both streams share one
    // file position and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    ProbeRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The status from waitpid() is packed, and the exit code in it means something only after
        // a normal exit.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after the child has ended, so the log is complete. If no log was made, the output
    // is empty.
    std::ifstream in(log);
    run.output.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Rows run from the top, three bytes to a pixel: in a picture 1280 wide, at(2, 1) starts at
    // byte (1280 + 2) * 3 = 3846. The position must lie inside the picture, which is why tests
    // check the width before they sample.
    glm::ivec3 at(int x, int y) const {
        const auto i = static_cast<std::size_t>((y * width + x) * 3);
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// A pixel the scene puts at a known place, and the colour it must have there.
struct Sample {
    const char* what;
    glm::ivec2 at;
    glm::ivec3 expected;
};

// The tolerance holds for each channel separately, in steps of 0 to 255.
void expectSamples(const Image& img, std::span<const Sample> samples, int tolerance) {
    for (const Sample& s : samples) {
        const glm::ivec3 c = img.at(s.at.x, s.at.y);
        EXPECT_NEAR(c.x, s.expected.x, tolerance) << s.what;
        EXPECT_NEAR(c.y, s.expected.y, tolerance) << s.what;
        EXPECT_NEAR(c.z, s.expected.z, tolerance) << s.what;
    }
}

Image load(const fs::path& file) {
    Image img;
    int n = 0;
    // The last argument asks for three channels whatever the file holds; n receives the file's own
    // count and is not used. A file that cannot be opened leaves the width at 0, which the size
    // checks of the tests then report.
    unsigned char* px = stbi_load(file.c_str(), &img.width, &img.height, &n, 3);
    if (!px) return img;
    // Copied into the vector so that stb's buffer can be freed here and the image owns its pixels.
    img.rgb.assign(px, px + static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 3);
    stbi_image_free(px);
    return img;
}

// The first line of the probe's output that is a JSON object: its figures of the last frame.
nlohmann::json figures(const std::string& output) {
    std::stringstream lines(output);
    // A broken JSON line gives a discarded value instead of an exception, and output without such
    // a line gives null. Neither is an object, so the is_object() check in the tests catches both.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') return nlohmann::json::parse(line, nullptr, false);
    return nullptr;
}

std::string renderTestScene() { return std::string(KICKSTAND_ASSETS_DIR) + "/scenes/tests/RenderTest.json"; }

// Gives each test a temporary directory for its picture and log, and runs the probe in it. SetUp()
// skips the test when one of the X tools is missing, and then dir_ stays empty.
class GlScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        xvfbRun_ = findInPath("xvfb-run");
        if (xvfbRun_.empty() || findInPath("Xvfb").empty() || findInPath("xauth").empty())
            GTEST_SKIP() << "Xvfb is not installed: the screenshot tests need xvfb-run, Xvfb and xauth (packages xvfb, xauth)";
        dir_ = fs::temp_directory_path() /
               ("ks-gl-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // TearDown() also runs after a skip, when there is no directory to remove. After a failure
        // the directory stays, so that the picture and the log can be looked at.
        if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
    }
    // Tests running side by side may pick the same free display; the loser tries again.
    ProbeRun probe(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        ProbeRun run;
        // Only a server that failed to start is worth another try; any other result counts at
        // once. The log is truncated for each attempt, so the output returned belongs to the last
        // one.
        for (int attempt = 0; attempt < 3; ++attempt) {
            run = underXvfb(xvfbRun_, args, dir_ / "probe.log", env);
            if (run.output.find("Xvfb failed to start") == std::string::npos) break;
        }
        return run;
    }

    std::string xvfbRun_;
    fs::path dir_;
};

TEST_F(GlScreenshot, TheRenderTestSceneIsDrawnWithTheHudOnTop) {
    const fs::path shot = dir_ / "render-test.png";
    const ProbeRun run = probe({"scene", renderTestScene(), shot.string(), "30"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image img = load(shot);
    ASSERT_EQ(img.width, 1280) << run.output;
    ASSERT_EQ(img.height, 720);
    std::set<int> colours;
    // Looks at every seventh pixel and packs its three bytes into one integer, so that the set
    // counts distinct colours.
    for (std::size_t i = 0; i + 2 < img.rgb.size(); i += 3 * 7)
        colours.insert(img.rgb[i] << 16 | img.rgb[i + 1] << 8 | img.rgb[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "a lit, shadowed, fogged scene has many shades";
    // The title bar across the top is dark, and its text light.
    int light = 0, dark = 0;
    // The area holds 48 * 680 = 32640 pixels. Pixels that are neither clearly light nor clearly
    // dark, such as the soft edges of letters, count for neither.
    for (int y = 8; y < 56; ++y)
        for (int x = 20; x < 700; ++x) {
            const glm::ivec3 c = img.at(x, y);
            if (c.x > 200 && c.y > 200 && c.z > 200) ++light;
            if (c.x < 70 && c.y < 70 && c.z < 100) ++dark;
        }
    EXPECT_GT(light, 300) << "text pixels in the title bar";
    EXPECT_GT(dark, 5000) << "the bar behind the text";
    const auto f = figures(run.output);
    ASSERT_TRUE(f.is_object()) << run.output;
    EXPECT_EQ(f["cameras"], 1);
    EXPECT_GE(f["shadowCasters"].get<int>(), 5);
}

// Pixels the probe's "checks" scene puts at known places (centres of the objects on screen).
TEST_F(GlScreenshot, CamerasLayersMaterialsAndTheUiLandWhereTheyShould) {
    const fs::path shot = dir_ / "checks.png";
    const ProbeRun run = probe({"checks", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image img = load(shot);
    ASSERT_EQ(img.width, 1280) << run.output;
    // Blended values follow from the layers: white at half alpha over red (255, 0, 0) keeps red at
    // 255 and lifts green and blue to about 128.
    const Sample samples[] = {
        {"an unlit red box", {453, 410}, {255, 0, 0}},
        {"half-transparent white over the red box", {453, 360}, {255, 128, 128}},
        {"the box on a layer the world camera leaves out", {827, 360}, {0, 0, 0}},
        {"the overlay camera (higher depth) draws its blue box over the white one", {640, 360}, {0, 0, 255}},
        {"a lit white box under white ambient light, around the blue one", {587, 360}, {255, 255, 255}},
        {"an inactive object draws nothing", {640, 204}, {0, 0, 0}},
        {"a disabled renderer draws nothing", {453, 516}, {0, 0, 0}},
        {"the glow adds its warm rim colour to grey", {827, 516}, {186, 177, 145}},
        {"a textured face: the sprite's star in the middle", {640, 529}, {255, 244, 214}},
        {"a textured face: the sprite's orange at the side", {600, 529}, {245, 166, 35}},
        {"the star's point is up", {640, 513}, {255, 244, 214}},
        {"between the star's lower points", {640, 547}, {245, 166, 35}},
        {"empty background: the inactive magenta camera did not draw", {1200, 300}, {0, 0, 0}},
        {"the red UI square at the bottom left", {70, 650}, {255, 0, 0}},
        {"the left half of the half-filled bar", {250, 680}, {0, 255, 0}},
        {"the right half of the half-filled bar is empty", {370, 680}, {0, 0, 0}},
    };
    // Wide enough for small differences in shading, yet the star and the orange around it stay
    // apart: their green values, 244 and 166, differ by 78.
    expectSamples(img, samples, 14);
    // The area holds 60 * 260 = 15600 pixels. The upper limit of 1800 lies below the 2000 that the
    // test without a font demands in the same place, so letters and boxes cannot pass for each
    // other.
    int textPixels = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 1000; x < 1260; ++x)
            if (img.at(x, y).x > 200) ++textPixels;
    EXPECT_GT(textPixels, 150) << "the white label at the top right";
    EXPECT_LT(textPixels, 1800) << "drawn as letters, not as the boxes of a missing font";
}

// The probe's "colours" scene: quads whose vertices carry colours, drawn through materials.
TEST_F(GlScreenshot, VertexColoursMultiplyTheMaterialAndTheirAlphaBlendsTransparentOnes) {
    const fs::path shot = dir_ / "colours.png";
    const ProbeRun run = probe({"colours", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image img = load(shot);
    ASSERT_EQ(img.width, 1280) << run.output;
    // Black at alpha a leaves 1 - a of the white wall: 0.5 gives 128 and 0.75 gives 191. The
    // multiplied colour is (0.5, 0.5, 1), or 128, 128, 255.
    const Sample samples[] = {
        {"one mesh: red vertices on the left", {391, 360}, {255, 0, 0}},
        {"one mesh: green vertices on the right", {515, 360}, {0, 255, 0}},
        {"vertex (1, 0.5, 1) times material (0.5, 1, 1)", {765, 235}, {128, 128, 255}},
        {"black at alpha 0.5 over a white wall", {702, 485}, {128, 128, 128}},
        {"black at alpha 0.25 over a white wall", {827, 485}, {191, 191, 191}},
        {"the wall where no mark covers it", {905, 485}, {255, 255, 255}},
    };
    expectSamples(img, samples, 6);
}

TEST_F(GlScreenshot, WithoutItsFontTextShowsAsBoxes) {
    const fs::path shot = dir_ / "no-font.png";
    // Nothing creates this directory, so no font can be found there. The entry takes the place of
    // any inherited XDG_DATA_DIRS.
    const ProbeRun run = probe({"checks", shot.string()}, {"XDG_DATA_DIRS=" + (dir_ / "no-fonts-here").string()});
    // A missing font is reported as an error, but the probe still draws its picture and ends
    // normally.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("DejaVuSans"), std::string::npos) << "the missing font is named:\n" << run.output;
    const Image img = load(shot);
    ASSERT_EQ(img.width, 1280) << run.output;
    int boxPixels = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 1000; x < 1260; ++x)
            if (img.at(x, y).x > 200) ++boxPixels;
    EXPECT_GT(boxPixels, 2000) << "five solid boxes where HELLO would be";
}

TEST_F(GlScreenshot, TheSkyFadesToItsHorizonAndFogSwallowsTheDistance) {
    const fs::path shot = dir_ / "sky.png";
    const ProbeRun run = probe({"sky", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image img = load(shot);
    ASSERT_EQ(img.width, 1280) << run.output;
    // Past the end of the fog nothing of the box's own colour may remain, while the nearer box
    // must keep its pure red.
    const Sample samples[] = {
        {"the horizon: the skybox colour halfway to white and then into the fog", {1100, 359}, {138, 145, 162}},
        {"a box nearer than where the fog starts", {453, 396}, {255, 0, 0}},
        {"a box past where the fog ends", {640, 379}, {128, 128, 128}},
    };
    expectSamples(img, samples, 10);
    // Towards the top of the screen the sky turns to the skybox's own colour.
    const glm::ivec3 top = img.at(640, 2), horizon = img.at(640, 358);
    // Compared with the horizon in the same picture, so this checks the direction of the fade and
    // not an exact shade. Blue is left out.
    EXPECT_LT(top.x, horizon.x - 20);
    EXPECT_LT(top.y, horizon.y - 20);
}

TEST_F(GlScreenshot, AWindowOfOnePixelKeepsDrawing) {
    const fs::path shot = dir_ / "tiny.png";
    const ProbeRun run = probe({"tiny", renderTestScene(), shot.string(), "5"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Image img = load(shot);
    // Only the size is checked: the point is that the probe gets through its frames and still
    // writes a picture.
    EXPECT_EQ(img.width, 1);
    EXPECT_EQ(img.height, 1);
}

TEST_F(GlScreenshot, EqualMeshesAndLooksShareOneDrawAndTheirBuffers) {
    const ProbeRun run = probe({"crowd", (dir_ / "crowd.png").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto f = figures(run.output);
    ASSERT_TRUE(f.is_object()) << run.output;
    EXPECT_EQ(f["instances"], 301) << "300 boxes and the ground";
    // Drawn one at a time, the 301 instances would need at least 301 calls, so a figure this low
    // is possible only when equal boxes share a draw.
    EXPECT_LE(f["drawCalls"].get<int>(), 8) << "two box looks, the ground, their shadows and the HUD";
    EXPECT_EQ(f["meshes"], 2) << "one box mesh shared by all, and the ground";
}

TEST_F(GlScreenshot, WithoutOpenGL33TheProbeExitsFourNamingWhatItFound) {
    // These variables make Mesa report OpenGL 3.0 with GLSL 1.30, below the 3.3 the renderer asks
    // for, whatever the machine could really do.
    const ProbeRun run =
        probe({"checks", (dir_ / "never.png").string()}, {"MESA_GL_VERSION_OVERRIDE=3.0", "MESA_GLSL_VERSION_OVERRIDE=130"});
    // xvfb-run passes on the exit code of the program it ran, so the 4 comes from the probe
    // itself.
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("OpenGL 3.3 core is needed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("3.0"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir_ / "never.png"));
}

TEST_F(GlScreenshot, EveryShaderAlsoBuildsForOpenGLES3) {
    const ProbeRun run = probe({"es"});
    // Code 5 stands for a system without such a context and skips the test; any other code but 0
    // is a failure.
    if (run.exitCode == 5) GTEST_SKIP() << "this system offers no OpenGL ES 3.0 context: " << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
