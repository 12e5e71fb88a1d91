#pragma once
#include "engine/core/Routine.h"
#include "game/core/ReferenceManager.h"
#include "game/core/Singleton.h"
#include "game/core/UIManager.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// The in-mission HUD controller: pause, resume, home, restart and settings, the game-over freeze,
// the carried-object models, the instruction reminder, and the player-state flags that the
// on-foot parts of the game share.
class LevelManager : public Singleton<LevelManager> {
public:
    engine::Ref<UIManager> _UIManager;
    engine::Ref<ReferenceManager> _referenceManager;
    // The shop, which sits above this code and hands itself in when it wakes; not otherwise used.
    engine::Ref<engine::Behaviour> _shopManager;
    bool isPlayerHoldWeapon = false;
    bool isPlayerInCar = false;
    bool isPlayerDead = false;
    bool isHandNotEmpty = false;
    bool isGameOver = false;
    // The mission count the skip of a lost mission uses.
    int totalLevels = 10;
    // The carried object's pickable index; -1 for none.
    int currentPickUpID = 0;
    std::string textNotEnoughGasoline;
    std::string textNotEnoughCoolant;
    std::string textNotEnoughEngineOil;
    std::string textNotInternetConnection;

    void start() override;

    void OnPauseBtnClick();
    void OnResumeBtnClick();
    void OnHomeBtnClick();
    void OnRestartBtnClick();
    void OnSettingsBtnClick();
    void OnSettingsBackBtnClick();
    void GameOver();
    // Freezes (stop = true) or releases the game and the on-foot player together.
    void TogglePlayerControlUI(bool _PlayerControlVisible, bool _isCrossHairVisible, bool _canStopAllPlayerContolres);
    void EnablePickableObject(int _index);

private:
    engine::Routine instructionReminders();
    void leaveTo(int scene);
    void removeDroppedOfKind(int kind);

public:
    BOOST_DESCRIBE_CLASS(LevelManager, (Singleton<LevelManager>),
                         (_UIManager, _referenceManager, _shopManager, isPlayerHoldWeapon, isPlayerInCar, isPlayerDead,
                          isHandNotEmpty, isGameOver, totalLevels, currentPickUpID, textNotEnoughGasoline,
                          textNotEnoughCoolant, textNotEnoughEngineOil, textNotInternetConnection, OnPauseBtnClick,
                          OnResumeBtnClick, OnHomeBtnClick, OnRestartBtnClick, OnSettingsBtnClick,
                          OnSettingsBackBtnClick, GameOver, TogglePlayerControlUI, EnablePickableObject),
                         (), ())
};

}  // namespace game
