/*
 * Builds a running gameplay scene in code and steps it at a fixed rate for the gameplay tests. The
 * constructor writes two marker scenes to a scratch folder and starts an engine on it. buildScene
 * then stores the progress, creates the managers in an order where each finds what it is wired to,
 * and runs one frame so that they have started. After that a test acts through the Ref members,
 * moves time with frames or seconds, and reads the result from Prefs, the panels, the analytics
 * events or the scene index. Ads are left out unless a test calls addAds.
 */
#pragma once
#include "engine/anim/AnimationModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/UIAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/audio/SoundManager.h"
#include "game/core/ConstantsManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/frontend/loadLevels.h"
#include "game/services/AdsRespnseHandle.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/gameplay/LevelCompletion.h"
#include "game/gameplay/LevelFailed.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/FireBaseEventManager.h"
#include "kits/analytics/AnalyticsModule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A headless engine holding the gameplay scene's managers, HUD and result panels, built in code
// so each test wires only what it looks at. Scene 0 and scene 1 are marker scenes in a scratch
// folder, so a test sees which one a button loads. The first-person rig is a set of plain
// objects: a canvas, a cross-hair image, a camera with an animator and the carried models.
class GameplayTest : public ::testing::Test {
protected:
    GameplayTest() {
        // The game's component types are registered before the engine exists, so they are known by
        // name from the first scene on.
        game::registerGameTypes();
        // The process id and the test name keep tests that run in parallel out of each other's
        // folders, which matters because the destructor deletes the whole folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("ks-game-gameplay-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes/MainMenu.json") << R"({"objects": [{"name": "MenuMarker"}]})";
        std::ofstream(dir_ / "scenes/Gameplay.json") << R"({"objects": [{"name": "GameplayMarker"}]})";
        engine::EngineSettings s;
        s.assetsDir = dir_;
        // The engine is given the folder only once both scene files are in it.
        engine_ = std::make_unique<engine::Engine>(s);
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        // Silent output lets the sounds run on a machine without an audio device. addModule hands
        // back a reference to a module that the engine owns, so this pointer and the next are
        // valid only while engine_ lives.
        audio_ = &engine_->addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        analytics_ = &engine_->addModule(std::make_unique<kits::analytics::AnalyticsModule>());
    }
    ~GameplayTest() override {
        // The engine goes first, while its assets folder and the clips still exist. Left to the
        // members' own order, it would be destroyed after the folder was gone.
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Each frame advances the engine by exactly 1/60 s however long it really takes, so timed
    // checks do not depend on the machine. Work on another thread does not follow this clock.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }
    // Whole frames of 1/60 s covering `s` seconds of real time.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    // Gives -1 while the scene built in code is active, so a test can tell "has not left yet" from
    // either marker scene.
    int scene() const { return engine_->activeScene().buildIndex; }
    // The names come in the order they were reported, and tests compare the whole list, so an
    // extra event fails as well as a missing one.
    const std::vector<std::string>& analyticsEvents() const { return analytics_->sdk().events(); }

    // An empty parent makes a root object. The active state is set before the caller adds a
    // component, so a component added to an inactive object does not run until that object is
    // activated.
    static engine::Ref<engine::GameObject> object(const std::string& name, engine::Ref<engine::GameObject> parent = {},
                                                  bool active = true) {
        auto go = engine::GameObject::create(name, parent ? &parent->transform() : nullptr);
        go->setActive(active);
        return go;
    }
    static engine::Ref<engine::Text> text(const std::string& name, engine::Ref<engine::GameObject> parent) {
        return object(name, parent)->addComponent<engine::Text>();
    }
    engine::Ref<engine::AudioClip> clip(const std::string& name) {
        auto c = std::make_shared<engine::AudioClip>(std::vector<float>(200, 0.5f), 1000);
        c->name = name;
        // The fixture keeps a shared owner of each clip, so the clip lasts for the whole test and
        // past the engine's end.
        clips_.push_back(c);
        return engine::Ref<engine::AudioClip>(c);
    }

    // The gameplay scene as it is when mission `currentLevel` starts, with `unlockedMax` unlocked.
    void buildScene(int currentLevel, int unlockedMax) {
        // The Prefs are written before any manager exists, because the managers take their mission
        // and progress from them when they start.
        engine::Prefs::setInt("tutorial", 1);
        engine::Prefs::setInt("currentLevel", currentLevel);
        engine::Prefs::setInt("unlockedMax", unlockedMax);
        object("Constants")->addComponent<game::ConstantsManager>();
        object("Analytics")->addComponent<game::FireBaseEventManager>();
        // The order matters from here on: the economy popups hang under the HUD, the level manager
        // is given the UI and the references, and the gameplay manager's panels hang under the
        // canvas. An earlier call would pass on empty Refs.
        buildHud();
        buildWorld();
        buildSounds();
        buildEconomy();
        loader = object("Loader")->addComponent<game::loadLevels>();
        instructions = object("Instructions")->addComponent<game::InstructionManager>();
        // Each text carries its index, so a test can tell which one was shown.
        for (int i = 0; i < 17; ++i) instructions->instructionsText.push_back("text " + std::to_string(i));
        buildLevelManager();
        buildGamePlayManager();
        // The first frame lets the managers start. When buildScene returns, the start event is
        // already reported and the time scale already set.
        frames(1);
    }

    // Creates the canvas that the result panels are later attached to, so it has to run before
    // buildGamePlayManager.
    void buildHud() {
        canvas = object("Canvas");
        hud = object("HUD", canvas);
        header = object("Header", canvas, false);
        wrongWay = object("WrongDirection", canvas);
        instructionPanel = object("InstructionPanel", canvas, false);
        panelAnimation = instructionPanel->addComponent<engine::UIAnimation>();
        // No manager field is set to this text here; it is linked to the UI only as a child of the
        // panel.
        instructionText = text("Text", instructionPanel);
        ui = object("UI")->addComponent<game::UIManager>();
        ui->instructionPanel = instructionPanel;
        ui->HeaderUI = header;
        ui->WrongDirectionPanel = wrongWay;
        ui->gamePlayCoinsText = text("Coins", hud);
        ui->gamePlayXPText = text("XP", hud);
        ui->currentLevelText = text("Mission", hud);
        ui->xpFillBar = object("XPBar", hud)->addComponent<engine::Image>();
    }

    void buildWorld() {
        fpsCanvas = object("FpsCanvas");
        crossHair = object("CrossHair", fpsCanvas)->addComponent<engine::Image>();
        playerBody = object("FpsPlayer")->addComponent<engine::Rigidbody>();
        cameraAnimator = object("FpsCamera")->addComponent<engine::Animator>();
        carried = object("PickUpObjects");
        // Only Carried0 starts active, so a change of carried model shows in the active flags.
        for (int i = 0; i < 4; ++i) object("Carried" + std::to_string(i), carried, i == 0);
        refs = object("References")->addComponent<game::ReferenceManager>();
        refs->FpsCanvas = fpsCanvas;
        // The references hold whole objects while the fixture keeps their components, so a test
        // can read a component directly without looking it up.
        refs->crossHair = crossHair->gameObjectRef();
        refs->FpsPlayer = playerBody->gameObjectRef();
        refs->FpsCamera = cameraAnimator->gameObjectRef();
        refs->PickUpObjects = carried;
    }

    void buildSounds() {
        // The sounds object stays inactive until its sources and clips are set. SoundManager
        // therefore does not come alive with empty fields.
        auto go = object("Sounds", {}, false);
        sounds = go->addComponent<game::SoundManager>();
        sounds->mainSource = object("Main", go)->addComponent<engine::AudioSource>();
        sounds->backgroundSource = object("Music", go)->addComponent<engine::AudioSource>();
        sounds->buttonClickClip = clip("Click");
        sounds->CashClip = clip("Cash");
        sounds->gameBackgroundClip = clip("Background");
        sounds->insideCarClip = {clip("Ride")};
        // This is a root object, not a child of the sounds object, so switching that one on or off
        // leaves it alone.
        sounds->bikeSounds = object("BikeSounds");
        go->setActive(true);
    }

    void buildEconomy() {
        economy = object("Economy")->addComponent<game::EconomyManager>();
        economy->cashAnimObj = object("CashPopup", hud, false);
        economy->xpAnimObj = object("XPPopup", hud, false);
        // The texts sit beside the popups and not inside them, so they stay active while a popup
        // is hidden.
        economy->animCashText = text("CashPopupText", hud);
        economy->animXPText = text("XPPopupText", hud);
    }

    void buildLevelManager() {
        // totalLevels keeps the component's own value, and the test of the skip past the last
        // mission relies on that being 10.
        levelManager = object("LevelManager")->addComponent<game::LevelManager>();
        levelManager->_UIManager = ui;
        levelManager->_referenceManager = refs;
    }

    void buildGamePlayManager() {
        // The panels start hidden but their children are active in themselves. A test that finds
        // cashEarnedText inactive therefore knows it was switched off directly, not just hidden
        // with its panel.
        successPanel = object("SuccessPanel", canvas, false);
        continueBtn = object("Next", successPanel)->addComponent<engine::Button>();
        // These UIManager fields are filled here and not in buildHud, because their objects live
        // inside the result panels.
        ui->cashEarnedText = object("CashEarned", successPanel);
        ui->cashImage = object("CashImage", successPanel);
        failurePanel = object("FailurePanel", canvas, false);
        skipBtn = object("Skip", failurePanel)->addComponent<engine::Button>();
        ui->cashEarnedValueOnLevelFailed = text("Payout", failurePanel);
        ui->cashEarnedValueOnLevelFailed->text = "20";
        loadingPanel = object("Loading", canvas, false);
        // The component is added to an active object and wired afterwards. All its fields must be
        // set before the first frame that buildScene runs.
        gameplay = object("GamePlay")->addComponent<game::GamePlayManager>();
        gameplay->_SuccessDialouge = successPanel;
        gameplay->levelFailed = failurePanel;
        gameplay->continueBtn = continueBtn;
        gameplay->levelSkipBtn = skipBtn;
        gameplay->GamePlayUICanvas = hud;
        gameplay->loadingPanel = loadingPanel;
        gameplay->loadingBar = object("Bar", loadingPanel)->addComponent<engine::Image>();
        gameplay->progressText = text("Percent", loadingPanel);
        // As the scene binds it: the next button calls the controller by name.
        continueBtn->onClick.entries.push_back({gameplay->gameObjectRef(), "GamePlayManager", "nextLevel", {}});
    }

    // The ad handler with a rewarded ad ready or not.
    engine::Ref<game::AdsRespnseHandle> addAds(bool rewardedLoaded) {
        // Call this before buildScene when the start itself should find the handler. The returned
        // Ref lets a test set the payout flag later.
        auto ads = object("Ads")->addComponent<game::AdsRespnseHandle>();
        ads->isRewardedAdLoaded = rewardedLoaded;
        return ads;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::AudioModule* audio_ = nullptr;
    kits::analytics::AnalyticsModule* analytics_ = nullptr;
    // Owners of the clips made by clip(); the sound manager is given only Refs to them.
    std::vector<std::shared_ptr<engine::AudioClip>> clips_;

    // All of these are empty until buildScene runs, and each further call points them at the new
    // objects. After a scene load they refer to objects of the scene that was left.
    engine::Ref<engine::GameObject> canvas, hud, header, wrongWay, instructionPanel, successPanel, failurePanel,
        loadingPanel, fpsCanvas, carried;
    engine::Ref<engine::UIAnimation> panelAnimation;
    engine::Ref<engine::Text> instructionText;
    engine::Ref<engine::Image> crossHair;
    engine::Ref<engine::Rigidbody> playerBody;
    engine::Ref<engine::Animator> cameraAnimator;
    engine::Ref<engine::Button> continueBtn, skipBtn;
    engine::Ref<game::UIManager> ui;
    engine::Ref<game::ReferenceManager> refs;
    engine::Ref<game::SoundManager> sounds;
    engine::Ref<game::EconomyManager> economy;
    engine::Ref<game::loadLevels> loader;
    engine::Ref<game::InstructionManager> instructions;
    engine::Ref<game::LevelManager> levelManager;
    engine::Ref<game::GamePlayManager> gameplay;
};
