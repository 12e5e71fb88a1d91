#pragma once
#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/audio/SoundManager.h"
#include "game/bike/AutoManualController.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/bike/OverTakeEarnedPoints.h"
#include "game/bike/WrongDirMechanism.h"
#include "game/core/ConstantsManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/frontend/loadLevels.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/services/FireBaseEventManager.h"
#include "kits/analytics/AnalyticsModule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// A headless engine with physics and the gameplay scene's managers, HUD, result panels and
// references built in code, around a player bike that is a kinematic box tagged "Player": the
// tests move it by hand into the mission's trigger volumes. Its BikeControl and camera are
// switched off so nothing but the mission touches the pedals. Each frame is one physics step.
class MissionTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    MissionTest() {
        game::registerGameTypes();
        // An empty assets folder: the loader finds no mission content, the tests build their own.
        dir_ = std::filesystem::temp_directory_path() /
               ("ks-game-missions-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        makeEngine();
    }
    ~MissionTest() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }

    // A fresh engine with an empty store; the one before goes first.
    void makeEngine() {
        engine_.reset();
        engine::EngineSettings s;
        s.assetsDir = dir_;
        engine_ = std::make_unique<engine::Engine>(s);
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        engine_->addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        engine_->addModule(std::make_unique<kits::analytics::AnalyticsModule>());
    }

    static engine::Ref<engine::GameObject> object(const std::string& name, engine::Ref<engine::GameObject> parent = {},
                                                  bool active = true) {
        auto go = engine::GameObject::create(name, parent ? &parent->transform() : nullptr);
        go->setActive(active);
        return go;
    }

    // A trigger box of `size` around `at`.
    static engine::Ref<engine::GameObject> triggerBox(const std::string& name, glm::vec3 at, glm::vec3 size,
                                                      engine::Ref<engine::GameObject> parent = {}) {
        auto go = object(name, parent);
        go->transform().setPosition(at);
        auto box = go->addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return go;
    }

    // A kinematic box that triggers report, parked far from every volume.
    static engine::Ref<engine::GameObject> mover(const std::string& name, const std::string& tag) {
        auto go = object(name);
        go->tag = tag;
        go->transform().setPosition(kParked);
        go->addComponent<engine::Rigidbody>()->isKinematic = true;
        go->addComponent<engine::BoxCollider>();
        return go;
    }

    // The gameplay scene's managers and the player's bike, as a mission finds them when it starts.
    void buildScene(int unlockedMax = 0) {
        engine::Prefs::setInt("unlockedMax", unlockedMax);
        object("Constants")->addComponent<game::ConstantsManager>();
        object("Analytics")->addComponent<game::FireBaseEventManager>();
        object("Levels")->addComponent<game::loadLevels>();
        if (contentAtLoad) contentAtLoad();
        buildHud();
        buildSounds();
        buildBike();
        buildReferences();
        buildGamePlayManager();
        auto controls = object("AutoManual")->addComponent<game::AutoManualController>();
        selectionPanel = object("ControlSelection", canvas, false);
        controls->controlSelectionPanel = selectionPanel;
        instructions = object("Instructions")->addComponent<game::InstructionManager>();
        for (int i = 0; i < 17; ++i) instructions->instructionsText.push_back("text " + std::to_string(i));
        steps(1);
    }

    void buildHud() {
        canvas = object("Canvas");
        ui = object("UI")->addComponent<game::UIManager>();
        ui->GamePlayUI = object("GamePlayUI", canvas);
        ui->HeaderUI = object("HeaderUI", canvas);
        ui->WrongDirectionPanel = object("WrongDirectionPanel", canvas);
        ui->bikeEngineStartButton = object("EngineStart", canvas, false);
        ui->bikeEngineOffButton = object("EngineOff", canvas);
        ui->instructionPanel = object("InstructionPanel", canvas, false);
        instructionText = object("Text", ui->instructionPanel)->addComponent<engine::Text>();
    }

    void buildSounds() {
        auto go = object("Sounds", {}, false);
        sounds = go->addComponent<game::SoundManager>();
        sounds->mainSource = object("Main", go)->addComponent<engine::AudioSource>();
        sounds->backgroundSource = object("Music", go)->addComponent<engine::AudioSource>();
        sounds->bikeSounds = object("BikeSounds", go);
        go->setActive(true);
    }

    void buildBike() {
        bike = mover("PlayerBike", "Player");
        bike->setActive(false);
        bikeControl = bike->addComponent<game::BikeControl>();
        bikeControl->setEnabled(false);
        wrongWay = bike->addComponent<game::WrongDirMechanism>();
        bike->setActive(true);
        auto cameraObject = object("BikeCamera", {}, false);
        camera = cameraObject->addComponent<game::BikeCamera>();
        camera->setEnabled(false);
        camera->bikeScript = bikeControl;
        cameraObject->setActive(true);
        rider = object("Rider", bike);
        scoring = rider->addComponent<game::OverTakeEarnedPoints>();
    }

    void buildReferences() {
        refs = object("References")->addComponent<game::ReferenceManager>();
        refs->playerBike = bike;
        refs->bikeCamera = camera->gameObjectRef();
        refs->bikeRider = rider;
        // The turn's start pose and heading: straight ahead, then a quarter turn to the right.
        refs->bikePos = object("BikePose")->transformRef();
        auto heading = object("FinalHeading");
        heading->transform().setRotation(engine::Rotation::euler(0, 90, 0));
        refs->bikeDirAfterLevelComplete = heading->transformRef();
        refs->FpsCamera = object("FpsCamera");
        refs->FpsPlayer = object("FpsPlayer");
        refs->fpsWeapons = object("FpsWeapons");
        refs->crossHair = object("CrossHair", canvas);
        refs->headLight = object("HeadLight", bike, false);
    }

    void buildGamePlayManager() {
        gameplay = object("GamePlay")->addComponent<game::GamePlayManager>();
        gameplay->GamePlayUICanvas = object("GamePlayUICanvas");
        gameplay->_SuccessDialouge = object("SuccessPanel", canvas, false);
        gameplay->levelFailed = object("FailedPanel", canvas, false);
        gameplay->levelSkipBtn = object("Skip", gameplay->levelFailed)->addComponent<engine::Button>();
        gameplay->continueBtn = object("Next", gameplay->_SuccessDialouge)->addComponent<engine::Button>();
    }

    // The mission content as the level loader creates it: a root with the "Level" object.
    void buildContent(const std::string& name = "Level0") {
        content = object(name);
        level = object("Mission", content);
        level->tag = "Level";
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kStep);
    }
    void seconds(double s) { steps(static_cast<int>(s / kStep + 0.5)); }

    void moveBike(glm::vec3 to) { bike->transform().setPosition(to); }

    static constexpr glm::vec3 kParked{0, 0, -500};

    // Builds the mission content where the level loader creates it, before the rest of the scene
    // wakes, so that the content's start-up runs before the managers'.
    std::function<void()> contentAtLoad;

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<game::UIManager> ui;
    engine::Ref<engine::Text> instructionText;
    engine::Ref<game::SoundManager> sounds;
    engine::Ref<engine::GameObject> bike;
    engine::Ref<game::BikeControl> bikeControl;
    engine::Ref<game::WrongDirMechanism> wrongWay;
    engine::Ref<game::BikeCamera> camera;
    engine::Ref<engine::GameObject> rider;
    engine::Ref<game::OverTakeEarnedPoints> scoring;
    engine::Ref<game::ReferenceManager> refs;
    engine::Ref<game::GamePlayManager> gameplay;
    engine::Ref<engine::GameObject> selectionPanel;
    engine::Ref<game::InstructionManager> instructions;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> level;
};
