/*
 * Plays missions by clicking, dragging and riding as a player would, and reports each step as a
 * line on out_. run() chooses between the whole level list, one mission to win and one mission to
 * lose on purpose. Each way goes from the menu through choosing, loading and riding, using press()
 * for clicks and waitFor() to run frames until something has happened. A step that fails says why
 * and returns false or a non-zero code, which its callers pass up. ride() leaves bikeStart_ and
 * cashBeforeResult_ behind for the checks after a loss.
 */
#include "app/Autoplay.h"

#include "app/Application.h"
#include "app/AutoplayRide.h"
#include "app/Options.h"
#include "app/ProcessMemory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/bike/AutoManualController.h"
#include "game/bike/BikeControl.h"
#include "game/core/PrefKeys.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/LoadGameManager.h"
#include "game/frontend/MainMenuScript.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/AdsRespnseHandle.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <chrono>
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>

namespace app {
namespace {

// Only differences between two results mean anything. The steady clock does not jump when the
// system time is changed, so a difference is not negative.
double wallSeconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

// An empty Ref counts as hidden, so callers need not test whether the scene has the panel.
bool shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

// The first active button under `root` whose click calls `method` of `component`: panels are
// read by what their buttons do, not by what their objects are called.
engine::Ref<engine::Button> buttonCalling(engine::GameObject& root, const std::string& component, const std::string& method) {
    for (const auto& button : root.getComponentsInChildren<engine::Button>()) {
        for (const auto& entry : button->onClick.entries)
            if (entry.component == component && entry.method == method) return button;
    }
    // press() turns this empty Ref into an "is missing" message, so a caller may pass the result
    // straight on.
    return {};
}

// The errand for the running mission's stops; none when it is only a ride.
std::unique_ptr<AutoplayErrand> missionErrand() {
    // Looks the mission up by its tag in the running scene, so it is called after the mission has
    // loaded.
    const auto mission = engine::GameObject::findWithTag("Level");
    return mission ? errandFor(*mission) : nullptr;
}

// The script being there is not enough: one of its two panels must show before the menu counts as
// ready. The level list counts as well, and chooseMission() then skips the button that opens it.
engine::Ref<game::MainMenuScript> menu() {
    auto script = engine::GameObject::findObjectOfType<game::MainMenuScript>();
    if (!script || (!shown(script->mainMenuPanel) && !shown(script->levelsPanel))) return {};
    return script;
}


// A restarted mission puts the bike back where it stood at the start, within this many metres.
constexpr float kStartTolerance = 2.0f;

std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    // from_chars stops at the first character that is not part of the number, so the end is
    // compared too: "120" gives 120, while "120 xp", "1,500" and an empty text give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The first active button of the running scene whose click calls `method` of `component`.
engine::Ref<engine::Button> anyButtonCalling(const std::string& component, const std::string& method) {
    for (const auto& button : engine::GameObject::findObjectsOfType<engine::Button>()) {
        for (const auto& entry : button->onClick.entries)
            if (entry.component == component && entry.method == method) return button;
    }
    return {};
}

}  // namespace

Autoplay::Autoplay(Application& app, int mission, std::ostream& out, bool lose)
    : app_(app), mission_(mission), out_(out), lose_(lose) {}

int Autoplay::run() {
    startedAt_ = wallSeconds();
    // frame() measures windowed frames from this value. Without setting it here, the first one
    // would be handed a time step that has nothing to do with the run.
    lastFrame_ = startedAt_;
    int code = 0;
    // lose_ counts only for a single mission; the whole game is played to win.
    if (mission_ == Options::allMissions) code = playAll();
    else code = lose_ ? playToLose() : play();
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
    // Each round starts and ends at the menu: play() returns 0 only after backToMenu() has seen it
    // again. That is also where cash, experience and memory are read for the table.
    for (int m = 0; m < missions; ++m) {
        mission_ = m;
        const double started = app_.engine().clock().unscaledTime;
        say(fmt::format("whole game: mission {} of {}", m + 1, missions));
        const int code = play();
        played.push_back({m, code, app_.engine().clock().unscaledTime - started,
                          prefs.getInt(game::keys::totalCash.name), prefs.getInt(game::keys::currentXPs.name),
                          ProcessMemory::residentMb(), ProcessMemory::peakMb()});
        // Winning a mission is what unlocks the next one, so going on after a failure would lead
        // to a locked entry. The failed mission is already in the list and gets its row in the
        // table.
        if (code != 0) break;
    }
    table(played, missions);
    const bool allWon = static_cast<int>(played.size()) == missions && played.back().code == 0;
    return allWon ? 0 : 1;
}

// Mission numbers as the player sees them (index + 1). The memory columns are read back at the
// menu: what the game holds between missions, and the most it has held so far.
void Autoplay::table(const std::vector<Played>& played, int missions) {
    say("mission  result  game s    cash    xp  rss MB  peak MB");
    double seconds = 0;
    int won = 0;
    for (const auto& p : played) {
        // Every non-zero code is shown as lost, also when the rider gave up or a button was
        // missing.
        const char* result = p.code == 0 ? "won" : "lost";
        say(fmt::format("{:7}  {:6}  {:6.1f}  {:6}  {:4}  {:6.1f}  {:7.1f}", p.mission + 1, result, p.gameSeconds, p.cash,
                        p.xp, p.residentMb, p.peakMb));
        seconds += p.gameSeconds;
        won += p.code == 0 ? 1 : 0;
    }
    // Fills in the missions after the last one played. With 3 of 10 played, m starts at 3 and the
    // rows for missions 4 to 10 say "not played".
    for (int m = static_cast<int>(played.size()); m < missions; ++m) say(fmt::format("{:7}  not played", m + 1));
    say(fmt::format("won {} of {} missions in {:.1f} s of game time", won, missions, seconds));
}

int Autoplay::play() {
    if (!waitFor("the main menu", menuSeconds, [] { return static_cast<bool>(menu()); })) return 1;
    settle();
    say("menu");
    // chooseMission() and loadMission() return 0 to go on; any other code goes up unchanged, so 2
    // for a mission that is not in the list reaches the exit code.
    if (const int code = chooseMission()) return code;
    if (const int code = loadMission()) return code;
    if (!chooseControls()) return 1;
    const Outcome outcome = ride(missionErrand());
    auto gameplay = game::GamePlayManager::Instance();
    // A win leaves by the next button and a loss by the failure panel's home button, and the loss
    // still returns 1. After any other outcome there is no result panel to press, so the run ends
    // where the game stands.
    if (outcome == Outcome::Won) return press(gameplay->continueBtn, "the next button") ? backToMenu(true) : 1;
    if (outcome != Outcome::Lost) return 1;
    const auto home = buttonCalling(*gameplay->levelFailed, "LevelManager", "OnHomeBtnClick");
    return press(home, "the home button") ? backToMenu(false) : 1;
}

int Autoplay::chooseMission() {
    auto script = menu();
    // The menu can come up with the level list already open, and then the solo ride button is not
    // needed.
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
    // Both lists are indexed with mission_ below, so it has to lie inside each of them.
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
    // Scrolled first because press() fails when the click lands on anything but the entry, as it
    // would with an entry outside the view.
    if (entry && list->scrollRect) scrollIntoView(*list->scrollRect, entry->transform());
    if (!press(entry, fmt::format("entry {} of the level list", mission_))) return 1;
    // Gives the game a frame to react to the click before the description is read.
    frame();
    std::string description = list->levelsInfoText ? list->levelsInfoText->text : std::string();
    say(fmt::format("mission {} chosen: {}", mission_, description));
    return 0;
}

int Autoplay::loadMission() {
    auto list = menu()->levelSelection;
    if (!press(list->levelGoBtn, "the go button")) return 1;
    std::string shownProgress;
    // Runs after each frame of the wait and speaks only when the text has changed. The loader is
    // fetched anew each time, since it may not be there yet or may be gone again while the scenes
    // change.
    auto progress = [this, &shownProgress] {
        auto loader = game::LoadGameManager::Instance();
        if (!loader || !loader->progressText || !shown(loader->loadingPanel)) return;
        if (loader->progressText->text == shownProgress) return;
        shownProgress = loader->progressText->text;
        say("loading " + shownProgress);
    };
    // The build index alone is not enough: the engine must also have finished loading and the
    // gameplay manager must exist, because ride() works with it.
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
    // A list without a viewport of its own is measured by its own rectangle.
    const engine::Transform& view = list.viewport ? list.viewport->transform() : list.transform();
    auto centre = [](const glm::vec4& r) { return glm::vec2(r.x + r.z / 2, r.y + r.w / 2); };
    // Up to three drags, each measured afresh, since one drag may not carry the list the whole
    // way. After the third the method returns without another look, and press() then finds out
    // whether the entry can be reached.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto viewRect = ui->screenRect(view);
        const auto entryRect = ui->screenRect(entry);
        if (!viewRect || !entryRect) return;
        const glm::vec2 from = centre(*viewRect), at = centre(*entryRect);
        const bool inside = at.x > viewRect->x && at.x < viewRect->x + viewRect->z && at.y > viewRect->y &&
                            at.y < viewRect->y + viewRect->w;
        if (inside) return;
        ui->pointerDown(dragFinger, from);
        // The finger starts at the view's centre and moves by the distance from the entry's centre
        // to it. With the view's centre at y 300 and the entry's at 700, it goes from 300 to -100,
        // which moves the content by -400. The target may lie outside the screen.
        ui->pointerMove(dragFinger, from + (from - at));
        ui->pointerUp(dragFinger, from + (from - at));
        frame();
    }
}

// A new player is asked for a control layout first. The manual layout keeps the engine running
// for the whole ride; the auto layout needs its engine start button pressed.
bool Autoplay::chooseControls() {
    auto controls = game::AutoManualController::Instance();
    // When the panel is not up there is nothing to choose, and that counts as success.
    if (!controls || !shown(controls->controlSelectionPanel)) return true;
    say("control selection");
    engine::GameObject& panel = *controls->controlSelectionPanel;
    if (auto manual = buttonCalling(panel, "AutoManualController", "BikeManualControl")) {
        if (!press(manual, "the manual layout button")) return false;
        say("controls manual");
    } else if (auto automatic = buttonCalling(panel, "AutoManualController", "BikeAutoConrol")) {
        if (!press(automatic, "the auto layout button")) return false;
        // The layout chosen above gets a frame to take effect before the start button is looked up
        // and pressed.
        frame();
        auto start = controls->startEngineBtn ? controls->startEngineBtn->getComponent<engine::Button>() : engine::Ref<engine::Button>();
        if (!press(start, "the engine start button")) return false;
        say("controls auto, engine started");
    } else {
        return stop("the control selection panel has no layout button");
    }
    // The wait also ends when the controller itself is gone, since its panel cannot be open then.
    return waitFor("the control selection panel to close", panelSeconds, [controls] {
        return !controls || !shown(controls->controlSelectionPanel);
    });
}

Autoplay::Outcome Autoplay::ride(std::unique_ptr<AutoplayErrand> errand) {
    // The whole ride is one waitFor(): over decides before each frame whether it has ended, and
    // report runs the errand and follows the bike after each frame. What ended it is worked out
    // afterwards from the same conditions.
    AutoplayRide rider;
    if (const std::string why = rider.begin(); !why.empty()) {
        stop(why);
        return Outcome::GaveUp;
    }
    // Points at a local object, so it has to be cleared before this method returns. No return may
    // be added between here and the line that sets it to null.
    rider_ = &rider;
    // replay() compares the restarted bike's position with this one.
    bikeStart_ = rider.bike()->transform().position();
    bool errandFailed = false;
    auto gameplay = game::GamePlayManager::Instance();
    const auto& clock = app_.engine().clock();
    double nextReport = clock.time;
    bool arrived = false;
    // The closest the bike has come to the goal, and when it last came closer, on the way the
    // rider was last given.
    float closest = rider.distanceToGoal();
    // The stall limit uses unscaled time and so runs on while the game is paused. The progress
    // lines use game time and pause with it.
    double closerAt = clock.unscaledTime;
    int plan = rider.plans();
    const auto& prefs = app_.engine().prefs();
    // The mission's errand goes first: while it holds the controls the bike is its business.
    auto runErrand = [&] {
        // Returns true when report has nothing more to do this frame. After a failure step() is
        // not called again, and over ends the ride.
        if (!errand || errandFailed) return false;
        switch (errand->step(*this)) {
        case AutoplayErrand::Step::Ride:
            rider.resume();
            return false;
        case AutoplayErrand::Step::Busy:
            rider.letGo();
            // While the errand is busy the bike need not come closer to the goal, so this time
            // must not count towards the stall limit.
            closerAt = clock.unscaledTime;
            return true;
        case AutoplayErrand::Step::Failed:
            errandFailed = true;
            return true;
        }
        return false;
    };
    auto report = [&] {
        // Taken each frame until the failure panel shows, so it keeps the cash held before the
        // payout. The checks after a loss add the payout to this value.
        if (gameplay && !shown(gameplay->levelFailed)) cashBeforeResult_ = prefs.getInt(game::keys::totalCash.name);
        if (arrived) return;
        if (runErrand()) return;
        // A new plan can make the distance jump up. Measured against the old closest value, the
        // bike would seem to stall, so both the distance and the time start again.
        if (rider.plans() != plan) {
            plan = rider.plans();
            closest = rider.distanceToGoal();
            closerAt = clock.unscaledTime;
        }
        // The goal stops the bike; like a player, the rider lets go of the pedals there.
        if (gameplay && gameplay->isLevelComplete) {
            arrived = true;
            rider.letGo();
            say("arrived at the goal");
            return;
        }
        // Only a gain of more than a metre counts. From a closest value of 50, 49.5 changes
        // nothing and 48.9 restarts the stall timer, so a bike rocking on the spot is still found
        // to be stuck, while a slow one adds up its gains.
        if (rider.distanceToGoal() < closest - 1.0f) {
            closest = rider.distanceToGoal();
            closerAt = clock.unscaledTime;
        }
        if (clock.time < nextReport) return;
        nextReport = clock.time + 1.0;
        say(fmt::format("riding {} m to goal, speed {}", std::lround(rider.distanceToGoal()), std::lround(rider.speed())));
    };
    // After the arrival the bike stands still by intent, so the stall limit no longer applies.
    auto stalled = [&] { return !arrived && clock.unscaledTime - closerAt > stallSeconds; };
    auto over = [&] {
        auto level = game::LevelManager::Instance();
        return !gameplay || shown(gameplay->_SuccessDialouge) || shown(gameplay->levelFailed) ||
               (level && level->isGameOver) || stalled() || errandFailed;
    };
    const bool ended = waitFor("the mission's result", rideSeconds, over, report);
    rider_ = nullptr;
    // waitFor() has already said why it ended, so no second message is needed.
    if (!ended) return Outcome::GaveUp;
    if (errandFailed) {
        stop(errand->failure);
        return Outcome::GaveUp;
    }
    if (stalled()) {
        stop(fmt::format("the bike has come no closer to the goal ({} m away) for {} s", std::lround(closest), stallSeconds));
        return Outcome::GaveUp;
    }
    // The Ref is empty once the scene has closed, so this test has to come before the panels are
    // read through it.
    if (!gameplay) {
        stop("the gameplay scene closed before the mission ended");
        return Outcome::GaveUp;
    }
    if (shown(gameplay->_SuccessDialouge)) {
        say("result success");
        return Outcome::Won;
    }
    if (shown(gameplay->levelFailed)) {
        say("result failure");
        return Outcome::Lost;
    }
    // What remains is the level manager's isGameOver without a failure panel.
    say("result failure: the rider is out of the game");
    return Outcome::GameOver;
}

Autoplay::Progress Autoplay::progress() const {
    // Read from the preferences and not from the screen, so the checks compare what the game has
    // stored.
    const auto& prefs = app_.engine().prefs();
    return {prefs.getInt(game::keys::unlockedMax.name), prefs.getInt(game::keys::currentLevel.name),
            prefs.getInt(game::keys::totalCash.name), prefs.getInt(game::keys::currentXPs.name)};
}

int Autoplay::playToLose() {
    if (!waitFor("the main menu", menuSeconds, [] { return static_cast<bool>(menu()); })) return 1;
    settle();
    say("menu");
    if (const int code = chooseMission()) return code;
    const auto way = AutoplayLoss::wayFor(mission_);
    if (!way) {
        say(fmt::format("there is no way to lose mission {} on purpose", mission_));
        return 2;
    }
    if (const int code = loadMission()) return code;
    // Taken once, after the mission has loaded, and used for both losses. Only the unlocked
    // missions are compared with it; the cash is compared with cashBeforeResult_, because the
    // first loss may already have paid out.
    const Progress before = progress();
    Outcome outcome = Outcome::GaveUp;
    say(fmt::format("losing mission {} {}", mission_, AutoplayLoss::describe(*way)));
    // The first loss tests the way back into the mission and the second, below, the way home. The
    // order inside the condition matters, because replay() needs the outcome that lose() fills in.
    if (!lose(*way, before, outcome) || !replay(outcome)) return 1;
    say(fmt::format("losing mission {} {} again", mission_, AutoplayLoss::describe(*way)));
    if (!lose(*way, before, outcome) || !goHome(outcome, before)) return 1;
    const Progress after = progress();
    say(fmt::format("lost mission {} {} twice as planned: {} started it again, home brought the main menu back, "
                    "nothing saved as won (cash {} xp {})",
                    mission_, AutoplayLoss::describe(*way), outcome == Outcome::Lost ? "replay" : "restart", after.cash,
                    after.xp));
    return 0;
}

bool Autoplay::lose(AutoplayLoss::Way way, const Progress& before, Outcome& outcome) {
    if (!chooseControls()) return false;
    outcome = ride(AutoplayLoss::errand(way, missionErrand()));
    if (outcome == Outcome::GaveUp) return false;
    if (outcome == Outcome::Won) return stop("the mission was won, not lost");
    // The rider's death must end without the failure panel and the other ways must end with it. A
    // mismatch either way stops the run, so the caller can rely on the outcome to know which
    // buttons there are.
    const bool panelExpected = way != AutoplayLoss::Way::RiderDeath;
    if (panelExpected != (outcome == Outcome::Lost))
        return stop(panelExpected ? "the game ended without the failure panel" : "the rider's death showed the failure panel");
    settle();
    return outcome == Outcome::Lost ? checkFailurePanel(before) : checkGameOver(before);
}

// The panel pays its payout on top of the cash the player had, unlocks nothing, and offers the
// skip exactly when a rewarded ad is there to pay for it.
bool Autoplay::checkFailurePanel(const Progress& before) {
    auto gameplay = game::GamePlayManager::Instance();
    auto ui = game::UIManager::Instance();
    if (!ui || !ui->cashEarnedValueOnLevelFailed) return stop("the HUD has no payout text for the failure panel");
    const auto payout = wholeNumber(ui->cashEarnedValueOnLevelFailed->text);
    if (!payout) return stop("the failure panel's payout \"" + ui->cashEarnedValueOnLevelFailed->text + "\" is no number");
    const Progress now = progress();
    if (shown(gameplay->_SuccessDialouge)) return stop("the success panel shows beside the failure panel");
    if (now.unlocked != before.unlocked)
        return stop(fmt::format("the loss unlocked missions up to {} (was {})", now.unlocked, before.unlocked));
    // With 500 held before the result and a payout of 120, exactly 620 must be stored now.
    if (now.cash != cashBeforeResult_ + *payout)
        return stop(fmt::format("the failure panel left cash {}, not {} + {}", now.cash, cashBeforeResult_, *payout));
    const auto skip = buttonCalling(*gameplay->levelFailed, "GamePlayManager", "UnclockNextLevel");
    auto ads = game::AdsRespnseHandle::Instance();
    const bool adReady = ads && ads->isRewardedAdLoaded;
    const bool offered = skip && skip->isInteractable();
    // Compared only when both the button and the ad service were found. The two must agree in both
    // directions: a button that takes clicks without an ad fails, and so does a dead button with
    // an ad loaded.
    if (skip && ads && offered != adReady)
        return stop(fmt::format("the skip button {} though {} rewarded ad is loaded", offered ? "takes clicks" : "is off",
                                adReady ? "a" : "no"));
    say(fmt::format("failure panel: cash {} + {} = {}, xp {}, unlocked up to mission {} as before, skip {}",
                    cashBeforeResult_, *payout, now.cash, now.xp, now.unlocked,
                    offered ? "offered" : "not offered (no rewarded ad)"));
    return true;
}

// The rider's death stops the game where it stands, with no failure panel and no payout.
bool Autoplay::checkGameOver(const Progress& before) {
    const Progress now = progress();
    if (engine::Time::timeScale() != 0.0f)
        return stop(fmt::format("the game runs on at time scale {} after the rider's death", engine::Time::timeScale()));
    if (now.unlocked != before.unlocked) return stop("the rider's death unlocked a mission");
    // No payout is due here, so the cash must equal the last value taken during the ride.
    if (now.cash != cashBeforeResult_)
        return stop(fmt::format("the rider's death moved the cash from {} to {}", cashBeforeResult_, now.cash));
    say(fmt::format("game over: the game stands still, cash {} xp {}, unlocked up to mission {} as before", now.cash, now.xp,
                    now.unlocked));
    return true;
}

bool Autoplay::pressOnPanel(Outcome after, const std::string& component, const std::string& method, const std::string& what) {
    // After a loss the buttons are on the failure panel. A game over has no such panel, so the
    // pause button is pressed first, a frame lets its panel open, and the button is then searched
    // for in the whole scene.
    if (after == Outcome::Lost) {
        auto gameplay = game::GamePlayManager::Instance();
        return press(buttonCalling(*gameplay->levelFailed, component, method), what);
    }
    if (!press(anyButtonCalling("LevelManager", "OnPauseBtnClick"), "the pause button")) return false;
    frame();
    return press(anyButtonCalling(component, method), what);
}

bool Autoplay::replay(Outcome after) {
    // Kept to tell the old run from the new one: the replayed mission has the same build index, so
    // without waiting for this Ref to become empty the condition could hold before the restart has
    // begun.
    const auto old = game::GamePlayManager::Instance();
    const bool lost = after == Outcome::Lost;
    if (!pressOnPanel(after, lost ? "GamePlayManager" : "LevelManager", lost ? "rePlayLevel" : "OnRestartBtnClick",
                      lost ? "the failure panel's replay button" : "the pause panel's restart button"))
        return false;
    auto restarted = [this, old] {
        return !old && !app_.engine().loading() && app_.engine().activeScene().buildIndex == 1 && game::GamePlayManager::Instance();
    };
    if (!waitFor("the mission to start again", loadSeconds, restarted)) return false;
    settle();
    auto gameplay = game::GamePlayManager::Instance();
    auto level = game::LevelManager::Instance();
    auto references = game::ReferenceManager::Instance();
    const Progress now = progress();
    if (now.current != mission_) return stop(fmt::format("the replay started mission {}, not {}", now.current, mission_));
    if (shown(gameplay->levelFailed) || gameplay->isLevelComplete || (level && level->isGameOver))
        return stop("the replayed mission starts already over");
    const auto& bike = references ? references->playerBike : engine::Ref<engine::GameObject>();
    // settle() has already run three frames, so the bike is compared within a tolerance and not
    // for an exact position.
    if (!bike || glm::distance(bike->transform().position(), bikeStart_) > kStartTolerance)
        return stop("the replayed mission's bike is not back at the start");
    say(fmt::format("{}: mission {} started again from the start", lost ? "replay" : "restart", mission_));
    return true;
}

bool Autoplay::goHome(Outcome after, const Progress& before) {
    const std::string what = after == Outcome::Lost ? "the failure panel's home button" : "the pause panel's home button";
    if (!pressOnPanel(after, "LevelManager", "OnHomeBtnClick", what)) return false;
    auto inMenu = [this] { return app_.engine().activeScene().buildIndex == 0 && !app_.engine().loading() && menu(); };
    if (!waitFor("the main menu", menuSeconds, inMenu)) return false;
    settle();
    const Progress now = progress();
    // menu() is also satisfied by the level list, so the main panel is asked for by itself.
    if (!shown(menu()->mainMenuPanel)) return stop("home did not bring the main menu up");
    if (now.unlocked != before.unlocked) return stop("going home after the loss unlocked a mission");
    // A loss must leave the current mission where it was; moving on would mean the game took it
    // for a win.
    if (now.current != mission_) return stop(fmt::format("going home moved the mission on to {}", now.current));
    say("menu");
    say(fmt::format("cash {} xp {}", now.cash, now.xp));
    return true;
}

int Autoplay::backToMenu(bool won) {
    auto inMenu = [this] { return app_.engine().activeScene().buildIndex == 0 && !app_.engine().loading() && menu(); };
    if (!waitFor("the main menu", menuSeconds, inMenu)) return 1;
    settle();
    say("menu");
    const auto& prefs = app_.engine().prefs();
    say(fmt::format("cash {} xp {}", prefs.getInt(game::keys::totalCash.name), prefs.getInt(game::keys::currentXPs.name)));
    // Whether the menu came back and whether the mission was won both count: a lost mission
    // returns 1 even after a smooth way home.
    return won ? 0 : 1;
}

bool Autoplay::waitFor(const std::string& what, double limit, const std::function<bool()>& done,
                       const std::function<void()>& eachFrame) {
    // The limit is in unscaled game time, so it also runs out when the game stands at time scale
    // 0. The condition is tested before the first frame, so a wait for something already true
    // costs no frame.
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
    // The click counts only if it reached this very button. Something lying over it, or another
    // object on the same path, makes the press fail, and the message names what was hit.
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
    // A press must land on the control itself, but a release counts as done wherever it lands.
    if (!down || (result.target && result.target.get() == control.get())) return true;
    const auto* hit = result.target ? result.target.get() : result.hit.get();
    return stop(fmt::format("the finger on {} ({}) landed on {}", what, path, hit ? hit->path() : std::string("nothing")));
}

// Returns false in all cases, so a bool method can report and fail with one return statement.
// Methods that return a code call it and then return their own.
bool Autoplay::stop(const std::string& why) {
    say("gave up: " + why);
    return false;
}

// Flushed line by line, so the run can be followed while it goes on and the last step is still
// there if the process dies.
void Autoplay::say(const std::string& line) { out_ << "autoplay: " << line << '\n' << std::flush; }

void Autoplay::summary() {
    const double simulated = app_.engine().clock().unscaledTime;
    const double wall = wallSeconds() - startedAt_;
    // The ratio is game time over wall time: 600 s simulated in 3 s prints 200x. The test keeps a
    // wall time of zero from being divided by.
    say(fmt::format("simulated {:.1f} s, wall {:.2f} s, ratio {:.0f}x, peak memory {:.1f} MB", simulated, wall,
                    wall > 0 ? simulated / wall : 0.0, ProcessMemory::peakMb()));
}

}  // namespace app
