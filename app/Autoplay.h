#pragma once
#include "app/AutoplayErrand.h"
#include "app/AutoplayLoss.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Transform;
}

namespace app {

class Application;

// The game's demo mode: plays one mission as a player would. It presses the real buttons of the
// menus and panels (the same pointer click the automation console's "click" makes), rides the
// bike through its control entry points, and says what it does, one line a step.
class Autoplay : private AutoplayHands {
public:
    // Simulated seconds a step may take before the demo gives up. Unscaled: a game that stands
    // still (time scale 0) still runs out of time.
    static constexpr double menuSeconds = 60;
    static constexpr double loadSeconds = 120;
    static constexpr double panelSeconds = 30;
    static constexpr double rideSeconds = 600;
    // A ride that comes no closer to the goal for this long is stuck.
    static constexpr double stallSeconds = 60;
    // The pointer id of the demo's finger on the level list.
    static constexpr int dragFinger = 900;

    Autoplay(Application& app, int mission, std::ostream& out, bool lose = false);

    // Menu, mission, ride, result, menu again, then a summary line. Returns the exit code:
    // 0 the mission was won, 1 it was lost or could not be played, 2 there is no such mission.
    // For the whole game (Options::allMissions) it plays every mission of the level list in order
    // until one is not won, then prints a table; 0 only when every mission was won.
    // To lose (`lose`), it loses the mission on purpose twice, replaying it from the failure
    // panel after the first loss and going home after the second; 0 when the loss and the
    // buttons did what they should and nothing was saved as won.
    int run();

private:
    enum class Outcome { Won, Lost, GameOver, GaveUp };
    // What a player's progress reads in the store.
    struct Progress {
        int unlocked = 0;
        int current = 0;
        int cash = 0;
        int xp = 0;
    };
    // One line of the whole game's table.
    struct Played {
        int mission = 0;
        int code = 0;  // play()'s exit code
        double gameSeconds = 0;
        int cash = 0;
        int xp = 0;
        double residentMb = 0;  // at the menu after it
        double peakMb = 0;
    };

    int play();
    int playAll();
    int playToLose();
    // Rides the mission to a loss; false (and says why) when it was not lost as it should be.
    bool lose(AutoplayLoss::Way way, const Progress& before, Outcome& outcome);
    bool checkFailurePanel(const Progress& before);
    bool checkGameOver(const Progress& before);
    // The failure panel's replay (the pause panel's restart after a game over), checked.
    bool replay(Outcome after);
    // The failure panel's home (the pause panel's after a game over), checked.
    bool goHome(Outcome after, const Progress& before);
    // Presses the button of the running scene whose click calls `method` of `component`; after
    // a game over, in the pause panel the HUD's pause button opens.
    bool pressOnPanel(Outcome after, const std::string& component, const std::string& method, const std::string& what);
    Progress progress() const;
    void table(const std::vector<Played>& played, int missions);
    int chooseMission();
    void scrollIntoView(engine::ScrollRect& list, const engine::Transform& entry);
    int loadMission();
    bool chooseControls();
    // Rides to the mission's result with `errand` doing the mission's stops.
    Outcome ride(std::unique_ptr<AutoplayErrand> errand);
    int backToMenu(bool won);

    // Runs frames until `done` holds; false (and says why) when `limit` simulated seconds pass
    // first or the game quits.
    bool waitFor(const std::string& what, double limit, const std::function<bool()>& done,
                 const std::function<void()>& eachFrame = {});
    void frame();
    void settle();
    // What a mission's errand uses of the demo.
    Application& app() override { return app_; }
    AutoplayRide& rider() override { return *rider_; }
    bool press(const engine::Ref<engine::Button>& button, const std::string& what) override;
    bool hold(const engine::Ref<engine::GameObject>& control, bool down, const std::string& what) override;
    void say(const std::string& line) override;
    // Says why the demo gives up; false.
    bool stop(const std::string& why);
    void summary();

    Application& app_;
    int mission_;
    std::ostream& out_;
    bool lose_ = false;
    int cashBeforeResult_ = 0;  // the stored cash in the last frame before the mission's result
    glm::vec3 bikeStart_{0.0f};  // where the bike stood when the mission started
    double startedAt_ = 0;
    double lastFrame_ = 0;  // wall clock of the last window frame
    AutoplayRide* rider_ = nullptr;  // while a mission is ridden
};

}  // namespace app
