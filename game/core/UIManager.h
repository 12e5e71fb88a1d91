/*
 * Gathers handles to the gameplay interface in one component that other code reaches through
 * Singleton's Instance. The types decide how each is used: GameObject handles can be switched on
 * and off, Text handles take a string, and Image handles show a level. Nothing here updates the
 * display, so whoever changes a value must also refresh its text or bar.
 */
#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace game {

// The interface objects of the gameplay scene that most of the game reaches, wired in the scene.
class UIManager : public Singleton<UIManager> {
public:
    engine::Ref<engine::GameObject> refillMeterPanel;
    engine::Ref<engine::GameObject> instructionPanel;
    engine::Ref<engine::GameObject> tutorialCompletePanel;
    engine::Ref<engine::GameObject> BuildCampPanel;
    engine::Ref<engine::GameObject> EngineOilPanel;
    engine::Ref<engine::GameObject> BikeControllerPanel;
    engine::Ref<engine::GameObject> GamePlayUI;
    engine::Ref<engine::GameObject> HeaderUI;
    engine::Ref<engine::GameObject> touchManualControl;
    engine::Ref<engine::GameObject> touchAutoControl;
    // Nothing here keeps the start and off buttons exclusive; showing one leaves the other as it
    // was.
    engine::Ref<engine::GameObject> bikeEngineStartButton;
    engine::Ref<engine::GameObject> bikeEngineOffButton;
    engine::Ref<engine::GameObject> joystick;
    engine::Ref<engine::GameObject> ActionButton;
    engine::Ref<engine::GameObject> UseButton;
    engine::Ref<engine::GameObject> FireButton;
    engine::Ref<engine::GameObject> ThrowButton;
    engine::Ref<engine::GameObject> WeaponsButton;
    engine::Ref<engine::GameObject> GetInCarButton;
    // A GameObject despite its name, so its wording cannot be set directly as with the Text
    // handles below.
    engine::Ref<engine::GameObject> hitPointInfoText;
    engine::Ref<engine::GameObject> WrongDirectionPanel;
    engine::Ref<engine::GameObject> leftCrash;
    engine::Ref<engine::GameObject> rightCrash;
    engine::Ref<engine::GameObject> frontCrash;
    engine::Ref<engine::GameObject> TouchHand;
    // Also an object and not a Text; the earned amounts have Text handles of their own, one for a
    // completed level and one for a failed one.
    engine::Ref<engine::GameObject> cashEarnedText;
    engine::Ref<engine::GameObject> cashImage;
    engine::Ref<engine::Text> gamePlayCoinsText;
    engine::Ref<engine::Text> gamePlayXPText;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> milesText;
    engine::Ref<engine::Text> cashEarnedValueOnLevelComplete;
    engine::Ref<engine::Text> cashEarnedValueOnLevelFailed;
    // Bars show their value through the image's fill amount, 0 to 1.
    engine::Ref<engine::Image> gasolineFillBar;
    // Stored oil has to be scaled first: ConstantsManager seeds it with 100, while a full bar is
    // 1.
    engine::Ref<engine::Image> engineOilFillBar;
    engine::Ref<engine::Image> engineOilTouchBar;
    // The two ledgers declare different divisors, 400 in gameplay and 1000 in the menu: 200 XP
    // comes to 0.5 with the first and 0.2 with the second.
    engine::Ref<engine::Image> xpFillBar;

    // A handle left out of this list stays usable from C++ but is invisible to reflection.
    BOOST_DESCRIBE_CLASS(UIManager, (Singleton<UIManager>),
                         (refillMeterPanel, instructionPanel, tutorialCompletePanel, BuildCampPanel, EngineOilPanel,
                          BikeControllerPanel, GamePlayUI, HeaderUI, touchManualControl, touchAutoControl,
                          bikeEngineStartButton, bikeEngineOffButton, joystick, ActionButton, UseButton, FireButton,
                          ThrowButton, WeaponsButton, GetInCarButton, hitPointInfoText, WrongDirectionPanel, leftCrash,
                          rightCrash, frontCrash, TouchHand, cashEarnedText, cashImage, gamePlayCoinsText,
                          gamePlayXPText, currentLevelText, milesText, cashEarnedValueOnLevelComplete,
                          cashEarnedValueOnLevelFailed, gasolineFillBar, engineOilFillBar, engineOilTouchBar,
                          xpFillBar),
                         (), ())
};

}  // namespace game
