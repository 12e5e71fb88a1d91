/*
 * Turns the command line into an Options value and picks the default folder for saves. Validators
 * check the text of single options while the parser runs; rules between options are partly
 * declared to the parser and partly checked afterwards. The result is empty when the game should
 * start, or else the exit code to leave with.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <exception>
#include <iostream>

namespace app {

std::filesystem::path defaultDataDir() {
    // The XDG rules tell programs to ignore a relative path here, so "saves" falls through to HOME
    // just as an unset or empty variable does. With HOME=/home/u the result is
    // /home/u/.local/share/kickstand.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "kickstand";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/kickstand";
    return std::filesystem::current_path() / ".kickstand";
}

namespace {

// A mission index as the level list counts it (0 is the first mission), or "all": the whole game.
std::string checkMissionIndex(std::string& text) {
    if (text == "all") {
        // The text is rewritten in place because the parser converts it to a number after this
        // check; the word itself would not convert.
        text = std::to_string(Options::allMissions);
        return {};
    }
    int n = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, n);
    // The whole text must be used up: "3x" stops at the x and is refused, as are "-1", an empty
    // text and a number too large for an int.
    if (error != std::errc() || stop != end || n < 0)
        return "N is a mission index, a whole number from 0 (the first mission), or \"all\", not \"" + text + "\"";
    return {};
}

// A count or a length of time that cannot be negative, said in words when it is not one.
CLI::Validator nonNegative(const std::string& what, bool whole) {
    // The lambda copies its captures because the validator is kept by the option and runs after
    // this function has returned, when a reference to the caller's temporary string would dangle.
    return CLI::Validator(
        [what, whole](std::string& text) -> std::string {
            std::size_t used = 0;
            double v = -1;
            try {
                v = std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // "12abc" fails because only 2 of its 5 characters are read, and "2.5" fails when a
            // whole number is wanted. Empty text makes stod throw with used at 0, which equals its
            // size, so used > 0 is tested as well.
            const bool number = used == text.size() && used > 0 && v >= 0 && (!whole || v == static_cast<long>(v));
            if (number) return {};
            return "expects " + what + (whole ? ", a whole number from 0" : ", a number from 0") + ", not \"" + text + "\"";
        },
        "");
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Kickstand: a mission-based motorbike game"};
    cli.set_version_flag("--version", std::string("kickstand ") + KICKSTAND_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window at a fixed frame time");
    cli.add_flag("--automation", o.automation, "Read JSON commands from standard input, one a line");
    cli.add_flag("--check-content", o.checkContent, "Validate every content file under assets/ and exit");
    // The value may be left out, and when the option is repeated the last one wins. The validator
    // is a transform rather than a check so that its rewritten text is what gets stored.
    auto* autoplay = cli.add_option("--autoplay", o.autoplay,
                                    "Demo mode: the game plays mission N (default 0) by itself through its menus, "
                                    "rides it and returns to the menu; exit 0 when the mission was won, 1 otherwise. "
                                    "\"all\": a new player's whole game, every mission in order, then a table")
                         ->expected(0, 1)
                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
                         ->type_name("N")
                         ->transform(CLI::Validator(checkMissionIndex, ""));
    auto* lose = cli.add_flag("--lose", o.lose,
                              "With --autoplay N: lose mission N on purpose the way its content allows, try the "
                              "failure panel's buttons (replay, then home) and exit 0 when they behaved")
                     ->needs(autoplay);
    cli.add_option("--data-dir", o.dataDir, "Where saves live (default: the XDG data directory)");
    cli.add_option("--assets", o.assetsDir, "The content folder (default: the game's assets)");
    cli.add_option("--scene", o.scene, "Scene to start with")->check(CLI::Range(0, 1));
    // Checked during parsing, so a path that is not an existing file ends with exit code 2 before
    // a scene is loaded.
    cli.add_option("--scene-file", o.sceneFile, "Start with this scene file instead (test tracks)")->check(CLI::ExistingFile);
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--log-level", o.logLevel, "debug, info, warning or error")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
    cli.add_option("--frames", o.frames, "Run this many frames, then quit")
        ->type_name("N")
        ->check(nonNegative("a number of frames", true));
    cli.add_option("--seconds", o.seconds, "Run this many seconds, then quit")
        ->type_name("S")
        ->check(nonNegative("a number of seconds", false));
    cli.add_option("--frame-time", o.frameTime, "Headless frame time in seconds")->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--network", o.network, "Network reachability: auto, on or off")->check(CLI::IsMember({"auto", "on", "off"}));
    cli.add_option("--window", o.window, "Window size WxH");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    cli.add_flag("--test-panel", o.testPanel, "Show the tester's panel that grants cash and XP");
    cli.add_option("--screenshot", o.screenshot, "Take a screenshot into this PNG file at the end");
    cli.footer("Exit codes: 0 normal, 1 a demonstration that did not win, 2 bad arguments, 3 content errors, "
               "4 no OpenGL 3.3.");
    // Combining the demo with one of these is a parse error, so it ends with exit code 2.
    autoplay->excludes("--automation")->excludes("--check-content")->excludes("--frames")->excludes("--seconds");
    try {
        // Help and version requests are exceptions derived from ParseError, so they must be caught
        // first; otherwise asking for help would exit with 2. For real errors the library prints
        // the message, but its own exit code is replaced by 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    // A bare --autoplay is counted but may leave no value, which means mission 0.
    if (autoplay->count() > 0 && !o.autoplay) o.autoplay = 0;
    // The needs rule above only sees that --autoplay is present, not its value, so "all" has to be
    // refused after parsing.
    if (lose->count() > 0 && o.autoplay == Options::allMissions) {
        std::cerr << "--lose: loses one mission, not all of them; give --autoplay a mission index\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
