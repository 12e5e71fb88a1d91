/*
 * Checks the choice between automatic and manual bike controls, the engine and brake buttons, and
 * the tilt reader. SetUp creates the gameplay, sound and HUD managers first, then wires the
 * controller on an inactive object and activates it. The tests call the button handlers directly
 * and read the result from which objects are active, the time scale and the flags on the gameplay
 * manager.
 */
#include "BikeFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/bike/AutoManualController.h"
#include "game/bike/GyroManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GamePlayManager.h"

namespace {

// Passing false gives an object whose components can be filled in before they are enabled.
engine::Ref<engine::GameObject> object(const std::string& name, bool active = true) {
    auto go = engine::GameObject::create(name);
    go->setActive(active);
    return go;
}

}  // namespace

// The control-selection panel, both layouts and the engine buttons on the track.
class AutoManualTest : public BikeTrackTest {
protected:
    void SetUp() override {
        loadTrack();
        gameplay_ = object("GamePlay")->addComponent<game::GamePlayManager>();
        sounds_ = object("Sounds")->addComponent<game::SoundManager>();
        sounds_->bikeSounds = object("BikeSounds");
        sounds_->backGroundSoundObj = object("Background");
        sounds_->mainSource = object("Main")->addComponent<engine::AudioSource>();
        sounds_->backgroundSource = object("Music")->addComponent<engine::AudioSource>();
        hud_ = object("HUD")->addComponent<game::UIManager>();
        hud_->WrongDirectionPanel = object("WrongWay");
        auto controllerObject = object("Controls", false);
        controls_ = controllerObject->addComponent<game::AutoManualController>();
        controls_->touchManualCanvas = object("Manual", false);
        controls_->touchAutoCanvas = object("Auto", false);
        controls_->controlSelectionPanel = object("Selection", false);
        // The two buttons start in the state for a stopped engine: start shown, off hidden.
        controls_->startEngineBtn = object("Start");
        controls_->offEngineBtn = object("Off", false);
        auto brake = object("Brake");
        brakeImage_ = brake->addComponent<engine::Image>();
        // The controller is given only the trigger. The image sits on the same object, and its
        // raycastTarget shows whether the brake takes touches.
        controls_->brakeEventTrigger = brake->addComponent<engine::EventTrigger>();
        controllerObject->setActive(true);
        // Lets the controller run one frame before a test calls its handlers.
        frames(1);
    }

    engine::Ref<game::GamePlayManager> gameplay_;
    engine::Ref<game::SoundManager> sounds_;
    engine::Ref<game::UIManager> hud_;
    engine::Ref<game::AutoManualController> controls_;
    engine::Ref<engine::Image> brakeImage_;
};

TEST_F(AutoManualTest, TheSelectionPanelFreezesAndSilencesAndAChoiceRestoresBoth) {
    controls_->BikeControlSelectionPanel();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(controls_->controlSelectionPanel->activeSelf());
    EXPECT_FALSE(sounds_->bikeSounds->activeSelf());
    EXPECT_FALSE(sounds_->backGroundSoundObj->activeSelf());
    EXPECT_FALSE(hud_->WrongDirectionPanel->activeSelf());
    controls_->BikeAutoConrol();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(gameplay_->isAutoBikeControlActive);
    EXPECT_TRUE(controls_->touchAutoCanvas->activeSelf());
    EXPECT_FALSE(controls_->touchManualCanvas->activeSelf());
    EXPECT_FALSE(controls_->controlSelectionPanel->activeSelf());
    EXPECT_TRUE(sounds_->bikeSounds->activeSelf());
    EXPECT_TRUE(sounds_->backGroundSoundObj->activeSelf());
    // Called without reopening the panel, so the layouts must also swap directly from one to the
    // other.
    controls_->BikeManualControl();
    EXPECT_FALSE(gameplay_->isAutoBikeControlActive);
    EXPECT_TRUE(controls_->touchManualCanvas->activeSelf());
    EXPECT_FALSE(controls_->touchAutoCanvas->activeSelf());
}

TEST_F(AutoManualTest, ClosingWithoutAChoiceRestoresOnlyTheBikeSounds) {
    controls_->BikeControlSelectionPanel();
    controls_->CloseControlSelPanel();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(sounds_->bikeSounds->activeSelf());
    // Unlike a choice, closing leaves the background sound object off, although time runs again.
    EXPECT_FALSE(sounds_->backGroundSoundObj->activeSelf());
    EXPECT_FALSE(controls_->controlSelectionPanel->activeSelf());
}

TEST_F(AutoManualTest, TheBrakeTakesTouchesOnlyOnceRefreshedWithTheEngineRunning) {
    EXPECT_FALSE(brakeImage_->raycastTarget);
    controls_->BikeBrakeInAutoMode();
    // Refreshing with the engine off must leave the brake closed to touches.
    EXPECT_FALSE(brakeImage_->raycastTarget);
    controls_->BikeEngineStart();
    EXPECT_TRUE(gameplay_->isBikeEngineStart);
    EXPECT_FALSE(controls_->startEngineBtn->activeSelf());
    EXPECT_TRUE(controls_->offEngineBtn->activeSelf());
    // Starting the engine swaps the buttons and sets the flag but does not open the brake; that
    // takes the refresh on the next line.
    EXPECT_FALSE(brakeImage_->raycastTarget);
    controls_->BikeBrakeInAutoMode();
    EXPECT_TRUE(brakeImage_->raycastTarget);
    controls_->BikeEngineOff();
    // The engine is off again, and this refresh has to close the brake once more.
    controls_->BikeBrakeInAutoMode();
    EXPECT_FALSE(brakeImage_->raycastTarget);
    EXPECT_TRUE(controls_->startEngineBtn->activeSelf());
}

TEST_F(AutoManualTest, WithoutAGyroscopeTheTiltReaderStaysOffButStillReads) {
    auto gyro = object("Gyro")->addComponent<game::GyroManager>();
    frames(1);
    EXPECT_FALSE(gyro->gyroActive);
    // Negative zero equals zero in the comparison, so the sign does not matter here.
    EXPECT_EQ(gyro->GetTiltRotation(), -0.0f);
    // glm takes w first, so 0.2 is the y part, and the reading is that part negated, -0.2. The
    // reader is still inactive at this point, so the value does not depend on gyroActive.
    engine_->input().setGyroAttitude(glm::quat(0.98f, 0.0f, 0.2f, 0.0f));
    EXPECT_FLOAT_EQ(gyro->GetTiltRotation(), -0.2f);
    gyro->EnableGyro();
    EXPECT_TRUE(gyro->gyroActive);
}
