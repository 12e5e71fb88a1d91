#pragma once
#include "GameProcess.h"

#include <array>
#include <string>

// What a test does through the console again and again: read what the screen shows, click as a
// player, and let the game run until a scene has loaded.
std::string text(GameProcess& g, const std::string& path);
bool active(GameProcess& g, const std::string& path);
void click(GameProcess& g, const std::string& path);
// Frames until the scene with `index` is loaded. It gives up once `seconds` of game time and as
// many of real time, 10 at least, have passed: a worker thread reads the scene file.
bool waitForScene(GameProcess& g, int index, double seconds);
nlohmann::json field(GameProcess& g, const std::string& path, const std::string& component, const std::string& name);
void setField(GameProcess& g, const std::string& path, const std::string& component, const std::string& name,
              const nlohmann::json& value);
std::array<float, 3> position(GameProcess& g, const std::string& path);
// Scaled game time, as the mission's timers count it.
double gameTime(GameProcess& g);
// A new player's way into the first mission: the menu, the list, GO and the loaded scene.
bool openFirstMission(GameProcess& g);
// Off the bike with F: true once the on-foot player is out.
bool getOff(GameProcess& g);
// A new player's first mission with the manual controls chosen, and off the bike at the start.
bool getOffAtTheFirstMissionsStart(GameProcess& g);
// The path of the controls a new player is asked to choose from; empty when there is none.
std::string controlSelectionPanel(GameProcess& g);

inline const std::string kHeader = "/MenuCanvas/MainMenuPanel/Header/";
inline const std::string kList = "/MenuCanvas/LevelsPanel/";
