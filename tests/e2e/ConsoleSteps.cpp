/*
 * Turns single console commands into the steps the tests are written in: reading, clicking,
 * waiting for a scene, and whole routes such as getting off in the first mission. The small
 * helpers send one command each, and the longer ones chain them with a few frames in between so
 * the game can react. A refused command is mostly recorded as a test failure here, and the helper
 * then returns an empty value or simply ends. The routes report by their bool whether the goal was
 * reached, so callers should assert on it.
 */
#include "ConsoleSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using nlohmann::json;

namespace {

constexpr double kLeastRealWait = 10.0;

}  // namespace

std::string text(GameProcess& g, const std::string& path) {
    json a = g.send({{"cmd", "text"}, {"path", path}});
    EXPECT_TRUE(a["ok"]) << path << ": " << a.dump();
    return a.value("text", std::string());
}

// The path must name an object the console can report on: a reply without activeInHierarchy does
// not convert to bool and throws.
bool active(GameProcess& g, const std::string& path) { return g.send({{"cmd", "active"}, {"path", path}})["activeInHierarchy"]; }

void click(GameProcess& g, const std::string& path) {
    json a = g.send({{"cmd", "click"}, {"path", path}});
    // Two things can go wrong: the command is refused, or it is carried out but nothing takes the
    // click. Either one ends only this function, and the caller's next line still runs.
    ASSERT_TRUE(a["ok"]) << path << ": " << a.dump();
    ASSERT_TRUE(a["clicked"]) << path << " took no click: " << a.dump();
}

// The scene file is read on a worker thread, which a headless game outruns: `seconds` of game
// time pass in a blink. So the wait also lasts at least a few seconds of real time.
bool waitForScene(GameProcess& g, int index, double seconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(seconds, kLeastRealWait));
    // Runs until both clocks are spent. For seconds = 20 that is about 200 steps and 20 s of real
    // time; for 5 it is about 50 steps, but still 10 s of real time.
    for (double t = 0; t < seconds || std::chrono::steady_clock::now() < giveUp; t += 0.1) {
        json s = g.send({{"cmd", "scene"}});
        // The index alone is not enough, since a load may still be running.
        if (s["index"] == index && !s["loading"].get<bool>()) return true;
        g.send({{"cmd", "seconds"}, {"s", 0.1}});
        // The pause gives the loading thread real time to work between the steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

json field(GameProcess& g, const std::string& path, const std::string& component, const std::string& name) {
    json a = g.send({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", name}});
    EXPECT_TRUE(a["ok"]) << path << " " << component << "." << name << ": " << a.dump();
    // After a failed read the caller gets null, which compares unequal to true, false or a number.
    return a.value("value", json());
}

void setField(GameProcess& g, const std::string& path, const std::string& component, const std::string& name,
              const json& value) {
    json a = g.send({{"cmd", "set"}, {"path", path}, {"component", component}, {"field", name}, {"value", value}});
    EXPECT_TRUE(a["ok"]) << path << " " << component << "." << name << ": " << a.dump();
}

std::array<float, 3> position(GameProcess& g, const std::string& path) {
    json v = field(g, path, "Transform", "position");
    // A value that is not a triple becomes the origin, so callers can index the result without
    // checking.
    if (!v.is_array() || v.size() != 3) return {0, 0, 0};
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

double gameTime(GameProcess& g) { return g.send({{"cmd", "scene"}})["time"].get<double>(); }

bool openFirstMission(GameProcess& g) {
    // Frames run before and between the clicks so that each panel is up when the next click
    // arrives. A failed click is recorded but does not stop the route; false means only that the
    // mission's scene did not load in time.
    g.send({{"cmd", "frames"}, {"n", 3}});
    click(g, "/MenuCanvas/MainMenuPanel/SoloRide");
    g.send({{"cmd", "frames"}, {"n", 2}});
    click(g, kList + "LevelList/Viewport/Content/Row/Entry0");
    g.send({{"cmd", "frames"}, {"n", 2}});
    click(g, kList + "GoButton/Go");
    if (!waitForScene(g, 1, 20)) return false;
    g.send({{"cmd", "frames"}, {"n", 3}});
    return true;
}

bool getOff(GameProcess& g) {
    g.send({{"cmd", "key"}, {"key", "f"}, {"state", "tap"}});
    g.send({{"cmd", "frames"}, {"n", 2}});
    // The player rides under the bike and walks at the root, so his path is read once he is off.
    return active(g, field(g, "/ReferenceManager", "ReferenceManager", "FpsPlayer"));
}

bool getOffAtTheFirstMissionsStart(GameProcess& g) {
    if (!openFirstMission(g)) return false;
    // The controls are chosen first, because a new player's game is held until then and F would
    // come too early.
    click(g, "/BikeHud/ControlSelection/Manual");
    g.send({{"cmd", "seconds"}, {"s", 0.5}});
    return getOff(g);
}

std::string controlSelectionPanel(GameProcess& g) {
    nlohmann::json controls = g.send({{"cmd", "find"}, {"component", "AutoManualController"}});
    // Several controllers also give an empty path, since it would be unclear whose panel is meant.
    if (controls["paths"].size() != 1) return "";
    return field(g, controls["paths"][0], "AutoManualController", "controlSelectionPanel");
}
