#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line of `kickstand`.
struct Options {
    bool headless = false;
    bool automation = false;
    bool checkContent = false;
    // Mission index the demo mode plays by itself (--autoplay N), or allMissions (--autoplay all);
    // none: the player plays.
    std::optional<int> autoplay;
    static constexpr int allMissions = -1;
    // With autoplay: lose the mission on purpose and try the failure panel's buttons.
    bool lose = false;
    std::filesystem::path dataDir;  // empty: the XDG data directory
    std::filesystem::path assetsDir;
    int scene = 0;
    std::filesystem::path sceneFile;  // a scene outside the build table (test tracks)
    std::uint64_t seed = 20261222;
    std::string logLevel = "info";
    std::optional<long> frames;
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    std::string network = "auto";
    std::string window = "1280x720";
    bool fullscreen = false;
    std::filesystem::path screenshot;
    // Shows the tester's panel that grants currency; never on in a player's game.
    bool testPanel = false;
};

// Parses the arguments. Returns the exit code to leave with (0 after --help or --version),
// or nothing to go on.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

// $XDG_DATA_HOME/kickstand, or ~/.local/share/kickstand.
std::filesystem::path defaultDataDir();

}  // namespace app
