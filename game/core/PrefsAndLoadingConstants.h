/*
 * Holds preference key names as static strings, next to static helpers that load scenes by number.
 * Nothing here reads or writes the store: a name takes effect when it is passed to an accessor
 * such as those of ConstantsManager. No object is needed to use either half.
 */
#pragma once
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "game/core/PrefKeys.h"

#include <array>
#include <memory>
#include <string>

namespace game {

// A table of preference key names and scene-loading shortcuts kept for content that may name them.
// Its "currentLevel" is the same store entry as ConstantsManager::currentLevel.
class PrefsAndLoadingConstants : public engine::Behaviour {
public:
    inline static const std::string FirstTimeGameLoad = "FirstTimeGameLoad";
    // The stored name begins in lower case, unlike the member, so use the string and not the
    // member's spelling.
    inline static const std::string PlayMusic = "playMusic";
    inline static const std::string PlayEffects = "playEffects";
    inline static const std::string Notifications = "Notifications";
    inline static const std::string Level = "Level";
    inline static const std::string currentLevel = keys::currentLevel.name;
    // A separate entry from keys::totalCash; writing one leaves the other unchanged.
    inline static const std::string TotalMoney = "TotalMoney";
    inline static const std::string TotalGold = "TotalGold";
    inline static const std::string SaveDateTimeForDelivery = "SaveDateTimeForDelivery";
    inline static const std::string IsDeliveryTimerStarted = "IsDeliveryTimerStarted";
    inline static const std::string CopFineCounter = "CopFineCounter";
    inline static const std::string TotalBillAmount = "TotalBillAmount";
    inline static const std::string AdRewardForGold = "AdRewardForGold";
    inline static const std::string AdRewardForCash = "AdRewardForCash";
    inline static const std::string IsShopDoorClosed = "IsShopDoorClosed";
    // Indexes start at 0 while the names start at 1: shelf n sits at index n - 1, so "Shelf9" is
    // at 8.
    inline static const std::array<std::string, 9> ShelvesPref = {"Shelf1", "Shelf2", "Shelf3", "Shelf4", "Shelf5",
                                                                  "Shelf6", "Shelf7", "Shelf8", "Shelf9"};
    inline static const std::string IsGameTutorialCompleted = "IsGameTutorialCompleted";

    static void LoadNextLevel(int currentSceneNum);
    static void LoadPreviousScene(int currentSceneNum);
    static std::shared_ptr<engine::AsyncOperation> LoadNextLevelwithAsync(int currentScene);
    static void LoadSpecificScene(int currentSceneNum);

    // The member lists are empty, so reflection sees neither the key names nor the loaders.
    BOOST_DESCRIBE_CLASS(PrefsAndLoadingConstants, (engine::Behaviour), (), (), ())
};

}  // namespace game
