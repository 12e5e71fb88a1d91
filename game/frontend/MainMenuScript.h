#pragma once
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MoreGamesHandler.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

// The main menu: its panels and buttons, the message line under the ride buttons, and the way
// into the level selection and the gameplay scene.
class MainMenuScript : public engine::Behaviour {
public:
    engine::Ref<LevelSelection> levelSelection;
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> levelsPanel;
    engine::Ref<engine::GameObject> popUpLevelContinue;
    engine::Ref<MoreGamesHandler> moreGamesHandler;
    engine::Ref<engine::Button> soloRideBtn;
    engine::Ref<engine::Button> groupRidebtn;
    engine::Ref<engine::Button> settingsBtn;
    engine::Ref<engine::Button> storeBtn;
    engine::Ref<engine::Button> moreGamesBtn;
    engine::Ref<engine::Button> rateUsBtn;
    engine::Ref<engine::Button> continueBtn;
    // Index = mission index.
    std::vector<engine::Ref<engine::Button>> levelsButtons;
    engine::Ref<engine::GameObject> circleImageMov;
    engine::Ref<engine::Text> groupRideText;

    inline static const std::string groupRideMessage = "Reach rank 20 to unlock Group Ride";
    inline static const std::string storeMessage = "Comming Soon!";
    // A message stays this long before the line is blanked.
    static constexpr float messageSeconds = 2.0f;
    // The spinning circle's turn about its z axis per physics step, in degrees.
    static constexpr float circleDegreesPerStep = -0.9f;

    void start() override;
    void fixedUpdate() override;

    void soloRideBtnClicked();
    void groupRidebtnClicked();
    void storebtnClicked();
    void SettingsClicked();
    void MoreGames();
    void RateUs();
    // The argument is ignored: the continue button always loads the gameplay scene.
    void loadGame(int sceneIndex);
    void CloseSettings();
    void CloseLevelSelectionPanel();
    void fun1();
    void popUpMenu(int i);

private:
    void listen(const engine::Ref<engine::Button>& button, void (MainMenuScript::*operation)());
    void showMessage(const std::string& message);
    static void playClick();
    static void playAlert();
    engine::Routine messageLine(std::string message);

    // The running message sequence; a new message stops it.
    engine::RoutineHandle HideTextCorountine;

public:
    BOOST_DESCRIBE_CLASS(MainMenuScript, (engine::Behaviour),
                         (levelSelection, mainMenuPanel, settingsPanel, levelsPanel, popUpLevelContinue,
                          moreGamesHandler, soloRideBtn, groupRidebtn, settingsBtn, storeBtn, moreGamesBtn, rateUsBtn,
                          continueBtn, levelsButtons, circleImageMov, groupRideText, soloRideBtnClicked,
                          groupRidebtnClicked, storebtnClicked, SettingsClicked, MoreGames, RateUs, loadGame,
                          CloseSettings, CloseLevelSelectionPanel, fun1, popUpMenu),
                         (), ())
};

}  // namespace game
