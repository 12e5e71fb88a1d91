#pragma once
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

#include <boost/describe/class.hpp>

namespace game {

// The mission controller of the gameplay scene: ends a mission as won or lost, stores the unlock
// of the next one, pays the first-completion reward, and takes the player on (next, replay, home,
// or the skip of a lost mission for a rewarded ad). It also holds the mission flags the bike, the
// control modes and the mission scripts share.
class GamePlayManager : public Singleton<GamePlayManager> {
public:
    bool _gameIsPaused = false;
    engine::Ref<engine::GameObject> _SuccessDialouge;
    engine::Ref<engine::GameObject> levelFailed;
    engine::Ref<engine::Button> continueBtn;
    int j = 0;
    int k = 0;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::GameObject> mainCanvas;
    engine::Ref<engine::GameObject> GamePlayUICanvas;
    int curLevel = 0;
    int maxLevel = 0;
    int levelNo = 0;
    int f = 0;
    bool successCalled = false;
    bool loadCalled = true;
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> progressText;
    bool isLevelGoalComplete = false;
    bool isLevelComplete = false;
    bool isAutoBikeControlActive = false;
    bool isBikeEngineStart = false;
    engine::Ref<engine::Button> levelSkipBtn;

    void start() override;

    bool GameIsPased() const { return _gameIsPaused; }
    void SetGameIsPased(bool paused);
    void PauseGame();
    void ResumeGame();
    void success();
    void failed();
    void rePlayLevel();
    void nextLevel();
    void loadGame(int sceneIndex);
    void loadScene(int scene);
    void loadSceneTemp(int scene);
    void loadByAsync(int sceneNo);
    void UnclockNextLevel();

    // Timed sequences; waits run in game time.
    engine::Routine loadAfterTime(float time, int scene);
    engine::Routine LoadAsynchronously(int sceneIndex);
    engine::Routine economyEarned();
    engine::Routine WaitForCompleteAd();
    engine::Routine waitScreenClose();
    engine::Routine scalingZero();

    // The loader's bar and percentage for an operation's progress (which ends its reading at 0.9).
    void showLoadProgress(float operationProgress);

private:
    // The stored mission index moves on by one, or to index 1 after the last of `missionCount`.
    void advanceCurrentLevel(int missionCount);
    void sendMissionEvent(int eventIndex);

public:
    BOOST_DESCRIBE_CLASS(GamePlayManager, (Singleton<GamePlayManager>),
                         (_gameIsPaused, _SuccessDialouge, levelFailed, continueBtn, j, k, loadingPanel, mainCanvas,
                          GamePlayUICanvas, curLevel, maxLevel, levelNo, f, successCalled, loadCalled, loadingBar,
                          progressText, isLevelGoalComplete, isLevelComplete, isAutoBikeControlActive,
                          isBikeEngineStart, levelSkipBtn, GameIsPased, SetGameIsPased, PauseGame, ResumeGame,
                          success, failed, rePlayLevel, nextLevel, loadGame, loadScene, loadSceneTemp, loadByAsync,
                          UnclockNextLevel),
                         (), ())
};

}  // namespace game
