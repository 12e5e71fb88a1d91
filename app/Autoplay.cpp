#include "app/Autoplay.h"

#include "app/Application.h"
#include "app/AutoplayRide.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/bike/AutoManualController.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LoadGameManager.h"
#include "game/frontend/MainMenuScript.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/LevelManager.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <ostream>

namespace app {
namespace {

double wallSeconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

bool shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// The first active button under `root` whose click calls `method` of `component`: panels are
// read by what their buttons do, not by what their objects are called.
engine::Ref<engine::Button> buttonCalling(engine::GameObject& root, const std::string& component, const std::string& method) {
    for (const auto& button : root.getComponentsInChildren<engine::Button>()) {
        for (const auto& entry : button->onClick.entries)
            if (entry.component == component && entry.method == method) return button;
    }
    return {};
}

engine::Ref<game::MainMenuScript> menu() {
    auto script = engine::GameObject::findObjectOfType<game::MainMenuScript>();
    if (!script || (!shown(script->mainMenuPanel) && !shown(script->levelsPanel))) return {};
    return script;
}

}  // namespace

Autoplay::Autoplay(Application& app, int mission, std::ostream& out) : app_(app), mission_(mission), out_(out) {}

int Autoplay::run() {
    startedAt_ = wallSeconds();
    lastFrame_ = startedAt_;
    const int code = mission_ == Options::allMissions ? playAll() : play();
    summary();
    return code;
}

int Autoplay::playAll() {
    if (!waitFor("the main menu", menuSeconds, [] { return static_cast<bool>(menu()); })) return 1;
    const auto list = menu()->levelSelection;
    if (!list) {
        stop("the main menu has no level selection");
        return 1;
    }
    const int missions = static_cast<int>(list->levelsButtons.size());
    std::vector<Played> played;
    const auto& prefs = app_.engine().prefs();
    for (int m = 0; m < missions; ++m) {
        mission_ = m;
        const double started = app_.engine().clock().unscaledTime;
        say(fmt::format("whole game: mission {} of {}", m + 1, missions));
        const int code = play();
        played.push_back({m, code, app_.engine().clock().unscaledTime - started,
                          prefs.getInt(game::keys::totalCash.name), prefs.getInt(game::keys::currentXPs.name)});
        if (code != 0) break;
    }
    table(played, missions);
    const bool allWon = static_cast<int>(played.size()) == missions && played.back().code == 0;
    return allWon ? 0 : 1;
}

// Mission numbers as the player sees them (index + 1).
void Autoplay::table(const std::vector<Played>& played, int missions) {
    say("mission  result  game s    cash    xp");
    double seconds = 0;
    int won = 0;
    for (const auto& p : played) {
        const char* result = p.code == 0 ? "won" : "lost";
        say(fmt::format("{:7}  {:6}  {:6.1f}  {:6}  {:4}", p.mission + 1, result, p.gameSeconds, p.cash, p.xp));
        seconds += p.gameSeconds;
        won += p.code == 0 ? 1 : 0;
    }
    for (int m = static_cast<int>(played.size()); m < missions; ++m) say(fmt::format("{:7}  not played", m + 1));
    say(fmt::format("won {} of {} missions in {:.1f} s of game time", won, missions, seconds));
}

int Autoplay::play() {
    if (!waitFor("the main menu", menuSeconds, [] { return static_cast<bool>(menu()); })) return 1;
    settle();
    say("menu");
    if (const int code = chooseMission()) return code;
    if (const int code = loadMission()) return code;
    if (!chooseControls()) return 1;
    const Outcome outcome = ride();
    if (outcome == Outcome::GaveUp) return 1;
    return backToMenu(outcome == Outcome::Won);
}

int Autoplay::chooseMission() {
    auto script = menu();
    if (!shown(script->levelsPanel)) {
        if (!press(script->soloRideBtn, "the solo ride button")) return 1;
        if (!waitFor("the level selection", panelSeconds, [script] { return shown(script->levelsPanel); })) return 1;
        settle();
    }
    say("level selection");
    auto list = script->levelSelection;
    if (!list) {
        stop("the main menu has no level selection");
        return 1;
    }
    const int entries = static_cast<int>(list->levelsButtons.size());
    if (mission_ >= entries || mission_ >= static_cast<int>(list->_levelLocks.size())) {
        say(fmt::format("there is no mission {}: the level list has missions 0 to {}", mission_, entries - 1));
        return 2;
    }
    if (shown(list->_levelLocks[mission_])) {
        say(fmt::format("mission {} is locked: mission {} is the highest one unlocked, and winning it unlocks the next",
                        mission_, list->j));
        return 1;
    }
    const auto entry = list->levelsButtons[mission_];
    if (entry && list->scrollRect) scrollIntoView(*list->scrollRect, entry->transform());
    if (!press(entry, fmt::format("entry {} of the level list", mission_))) return 1;
    frame();
    std::string description = list->levelsInfoText ? list->levelsInfoText->text : std::string();
    say(fmt::format("mission {} chosen: {}", mission_, description));
    return 0;
}

int Autoplay::loadMission() {
    auto list = menu()->levelSelection;
    if (!press(list->levelGoBtn, "the go button")) return 1;
    std::string shownProgress;
    auto progress = [this, &shownProgress] {
        auto loader = game::LoadGameManager::Instance();
        if (!loader || !loader->progressText || !shown(loader->loadingPanel)) return;
        if (loader->progressText->text == shownProgress) return;
        shownProgress = loader->progressText->text;
        say("loading " + shownProgress);
    };
    auto loaded = [this] {
        const auto& e = app_.engine();
        return e.activeScene().buildIndex == 1 && !e.loading() && game::GamePlayManager::Instance();
    };
    if (!waitFor("the mission to load", loadSeconds, loaded, progress)) return 1;
    settle();
    say("mission loaded");
    return 0;
}

// Drags the list with a finger, as a player would, until the entry's centre is inside its view.
void Autoplay::scrollIntoView(engine::ScrollRect& list, const engine::Transform& entry) {
    auto* ui = app_.engine().module<engine::UiSystem>();
    if (!ui) return;
    const engine::Transform& view = list.viewport ? list.viewport->transform() : list.transform();
    auto centre = [](const glm::vec4& r) { return glm::vec2(r.x + r.z / 2, r.y + r.w / 2); };
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto viewRect = ui->screenRect(view);
        const auto entryRect = ui->screenRect(entry);
        if (!viewRect || !entryRect) return;
        const glm::vec2 from = centre(*viewRect), at = centre(*entryRect);
        const bool inside = at.x > viewRect->x && at.x < viewRect->x + viewRect->z && at.y > viewRect->y &&
                            at.y < viewRect->y + viewRect->w;
        if (inside) return;
        ui->pointerDown(dragFinger, from);
        ui->pointerMove(dragFinger, from + (from - at));
        ui->pointerUp(dragFinger, from + (from - at));
        frame();
    }
}

// A new player is asked for a control layout first. The manual layout keeps the engine running
// for the whole ride; the auto layout needs its engine start button pressed.
bool Autoplay::chooseControls() {
    auto controls = game::AutoManualController::Instance();
    if (!controls || !shown(controls->controlSelectionPanel)) return true;
    say("control selection");
    engine::GameObject& panel = *controls->controlSelectionPanel;
    if (auto manual = buttonCalling(panel, "AutoManualController", "BikeManualControl")) {
        if (!press(manual, "the manual layout button")) return false;
        say("controls manual");
    } else if (auto automatic = buttonCalling(panel, "AutoManualController", "BikeAutoConrol")) {
        if (!press(automatic, "the auto layout button")) return false;
        frame();
        auto start = controls->startEngineBtn ? controls->startEngineBtn->getComponent<engine::Button>() : engine::Ref<engine::Button>();
        if (!press(start, "the engine start button")) return false;
        say("controls auto, engine started");
    } else {
        return stop("the control selection panel has no layout button");
    }
    return waitFor("the control selection panel to close", panelSeconds, [controls] {
        return !controls || !shown(controls->controlSelectionPanel);
    });
}

Autoplay::Outcome Autoplay::ride() {
    AutoplayRide rider;
    if (const std::string why = rider.begin(); !why.empty()) {
        stop(why);
        return Outcome::GaveUp;
    }
    rider_ = &rider;
    const auto mission = engine::GameObject::findWithTag("Level");
    std::unique_ptr<AutoplayErrand> errand = mission ? errandFor(*mission) : nullptr;
    bool errandFailed = false;
    auto gameplay = game::GamePlayManager::Instance();
    const auto& clock = app_.engine().clock();
    double nextReport = clock.time;
    bool arrived = false;
    // The closest the bike has come to the goal, and when it last came closer.
    float closest = rider.distanceToGoal();
    double closerAt = clock.unscaledTime;
    // The mission's errand goes first: while it holds the controls the bike is its business.
    auto runErrand = [&] {
        if (!errand || errandFailed) return false;
        switch (errand->step(*this)) {
        case AutoplayErrand::Step::Ride:
            rider.resume();
            return false;
        case AutoplayErrand::Step::Busy:
            rider.letGo();
            closerAt = clock.unscaledTime;
            return true;
        case AutoplayErrand::Step::Failed:
            errandFailed = true;
            return true;
        }
        return false;
    };
    auto report = [&] {
        if (arrived) return;
        if (runErrand()) return;
        // The goal stops the bike; like a player, the rider lets go of the pedals there.
        if (gameplay && gameplay->isLevelComplete) {
            arrived = true;
            rider.letGo();
            say("arrived at the goal");
            return;
        }
        if (rider.distanceToGoal() < closest - 1.0f) {
            closest = rider.distanceToGoal();
            closerAt = clock.unscaledTime;
        }
        if (clock.time < nextReport) return;
        nextReport = clock.time + 1.0;
        say(fmt::format("riding {} m to goal, speed {}", std::lround(rider.distanceToGoal()), std::lround(rider.speed())));
    };
    auto stalled = [&] { return !arrived && clock.unscaledTime - closerAt > stallSeconds; };
    auto over = [&] {
        auto level = game::LevelManager::Instance();
        return !gameplay || shown(gameplay->_SuccessDialouge) || shown(gameplay->levelFailed) ||
               (level && level->isGameOver) || stalled() || errandFailed;
    };
    const bool ended = waitFor("the mission's result", rideSeconds, over, report);
    rider_ = nullptr;
    if (!ended) return Outcome::GaveUp;
    if (errandFailed) {
        stop(errand->failure);
        return Outcome::GaveUp;
    }
    if (stalled()) {
        stop(fmt::format("the bike has come no closer to the goal ({} m away) for {} s", std::lround(closest), stallSeconds));
        return Outcome::GaveUp;
    }
    if (!gameplay) {
        stop("the gameplay scene closed before the mission ended");
        return Outcome::GaveUp;
    }
    if (shown(gameplay->_SuccessDialouge)) {
        say("result success");
        return press(gameplay->continueBtn, "the next button") ? Outcome::Won : Outcome::GaveUp;
    }
    if (shown(gameplay->levelFailed)) {
        say("result failure");
        const auto home = buttonCalling(*gameplay->levelFailed, "LevelManager", "OnHomeBtnClick");
        return press(home, "the home button") ? Outcome::Lost : Outcome::GaveUp;
    }
    say("result failure: the rider is out of the game");
    return Outcome::GaveUp;
}

int Autoplay::backToMenu(bool won) {
    auto inMenu = [this] { return app_.engine().activeScene().buildIndex == 0 && !app_.engine().loading() && menu(); };
    if (!waitFor("the main menu", menuSeconds, inMenu)) return 1;
    settle();
    say("menu");
    const auto& prefs = app_.engine().prefs();
    say(fmt::format("cash {} xp {}", prefs.getInt(game::keys::totalCash.name), prefs.getInt(game::keys::currentXPs.name)));
    return won ? 0 : 1;
}

bool Autoplay::waitFor(const std::string& what, double limit, const std::function<bool()>& done,
                       const std::function<void()>& eachFrame) {
    const double start = app_.engine().clock().unscaledTime;
    while (!done()) {
        if (app_.engine().quitRequested()) return stop("the game was closed while waiting for " + what);
        if (app_.engine().clock().unscaledTime - start > limit)
            return stop(fmt::format("waited {} s of game time for {}", limit, what));
        frame();
        if (eachFrame) eachFrame();
    }
    return true;
}

// A new scene's objects start, and its first sequences run, in its first frames.
void Autoplay::settle() {
    for (int i = 0; i < 3; ++i) frame();
}

// Headless frames take the fixed frame time, as fast as they run (a scene load takes two frames:
// the engine waits for the file); a window's take real time.
void Autoplay::frame() {
    if (!app_.window()) {
        app_.advanceFrame();
        return;
    }
    const double now = wallSeconds();
    app_.advanceFrame(now - lastFrame_);
    lastFrame_ = now;
}

bool Autoplay::press(const engine::Ref<engine::Button>& button, const std::string& what) {
    if (!button) return stop(what + " is missing");
    if (!button->isInteractable()) return stop(what + " does not take clicks");
    auto* ui = app_.engine().module<engine::UiSystem>();
    if (!ui) return stop("this run has no UI");
    const auto result = ui->click(button->gameObject().path());
    if (result.clicked && result.target.get() == &button->gameObject()) return true;
    const auto* hit = result.target ? result.target.get() : result.hit.get();
    return stop(fmt::format("the click on {} ({}) landed on {}", what, button->gameObject().path(),
                            hit ? hit->path() : std::string("nothing")));
}

bool Autoplay::hold(const engine::Ref<engine::GameObject>& control, bool down, const std::string& what) {
    if (!control) return stop(what + " is missing");
    auto* ui = app_.engine().module<engine::UiSystem>();
    if (!ui) return stop("this run has no UI");
    const std::string path = control->path();
    const auto result = down ? ui->press(path) : ui->release(path);
    if (!down || (result.target && result.target.get() == control.get())) return true;
    const auto* hit = result.target ? result.target.get() : result.hit.get();
    return stop(fmt::format("the finger on {} ({}) landed on {}", what, path, hit ? hit->path() : std::string("nothing")));
}

bool Autoplay::stop(const std::string& why) {
    say("gave up: " + why);
    return false;
}

void Autoplay::say(const std::string& line) { out_ << "autoplay: " << line << '\n' << std::flush; }

void Autoplay::summary() {
    const double simulated = app_.engine().clock().unscaledTime;
    const double wall = wallSeconds() - startedAt_;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    say(fmt::format("simulated {:.1f} s, wall {:.2f} s, ratio {:.0f}x, peak memory {:.1f} MB", simulated, wall,
                    wall > 0 ? simulated / wall : 0.0, peakMb));
}

}  // namespace app
