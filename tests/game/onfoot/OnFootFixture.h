/*
 * Builds the world that the on-foot tests share and offers helpers to make objects, run time and
 * read back which sounds played. The constructor registers the types, creates the engine with its
 * modules and then wires the managers to each other, all before a derived fixture's constructor
 * adds its own objects. Tests then act on the managers and look at the results through the
 * references kept here. No frame has run by the time this constructor ends, so a derived fixture
 * can complete the wiring before it calls frames().
 */
#pragma once
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationModule.h"
#include "engine/anim/UIAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/InstructionManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/OnfootTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A headless engine with the managers the on-foot parts talk to: references, HUD, level manager,
// instructions and sounds (silent, logged). The first-person rig is plain objects; each test adds
// the world objects it looks at.
class OnFootTest : public ::testing::Test {
protected:
    OnFootTest() {
        engine::registerUiTypes();
        engine::registerAnimTypes();
        engine::registerAudioTypes();
        engine::registerPhysicsTypes();
        game::registerCoreTypes();
        game::registerGameAudioTypes();
        game::registerGameplayTypes();
        game::registerBikeTypes();
        game::registerOnfootTypes();
        engine_ = std::make_unique<engine::Engine>();
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        // The engine owns the module; audio_ only points at it, for the log, and is valid as long
        // as engine_ is.
        audio_ = &engine_->addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        buildManagers();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(1.0 / 60.0);
    }
    // Rounds to the nearest frame instead of cutting off: 0.51 s is 30.6 frames and runs 31.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    static engine::Ref<engine::GameObject> object(const std::string& name, engine::Ref<engine::GameObject> parent = {},
                                                  bool active = true) {
        // An empty parent makes a root object. Components are added by the caller afterwards, so
        // with active = false they arrive on an object that is already switched off.
        auto go = engine::GameObject::create(name, parent ? &parent->transform() : nullptr);
        go->setActive(active);
        return go;
    }
    engine::Ref<engine::AudioClip> clip(const std::string& name) {
        auto c = std::make_shared<engine::AudioClip>(std::vector<float>(200, 0.5f), 1000);
        // The name is what the play log reports and what tests compare with, so each clip needs
        // its own. clips_ keeps the clip alive for the whole test.
        c->name = name;
        clips_.push_back(c);
        return engine::Ref<engine::AudioClip>(c);
    }
    // The clips played since `mark`, in order.
    std::vector<std::string> playedSince(std::size_t mark) const {
        // Take the mark from audio_->logMark() before the action under test; sounds played earlier
        // are then left out.
        std::vector<std::string> out;
        for (const auto& entry : audio_->logSince(mark).entries) out.push_back(entry.clip);
        return out;
    }

    void buildManagers() {
        auto canvas = object("Canvas");
        ui = object("UI")->addComponent<game::UIManager>();
        ui->instructionPanel = object("InstructionPanel", canvas, false);
        ui->instructionPanel->addComponent<engine::UIAnimation>();
        // No manager is handed this text here; it is just a child of the panel. Tests read it to
        // learn which instruction was shown last.
        instructionText = object("Text", ui->instructionPanel)->addComponent<engine::Text>();
        ui->ThrowButton = object("ThrowButton", canvas, false);
        fpsCanvas = object("FpsCanvas", {}, false);
        carried = object("PickUpObjects");
        refs = object("References")->addComponent<game::ReferenceManager>();
        refs->FpsCanvas = fpsCanvas;
        refs->PickUpObjects = carried;
        instructions = object("Instructions")->addComponent<game::InstructionManager>();
        // Indices 0 to 16, each text carrying its own index, so "text 11" on the panel proves that
        // instruction 11 was chosen.
        for (int i = 0; i < 17; ++i) instructions->instructionsText.push_back("text " + std::to_string(i));
        levelManager = object("LevelManager")->addComponent<game::LevelManager>();
        levelManager->_UIManager = ui;
        levelManager->_referenceManager = refs;
        // -1 stands for nothing carried, since 0 is already a valid kind of item.
        levelManager->currentPickUpID = -1;
        // Kept inactive until its sources and clips are set, because the sound manager would
        // otherwise wake with empty fields. setActive(true) at the end must stay the last step.
        auto soundsObject = object("Sounds", {}, false);
        sounds = soundsObject->addComponent<game::SoundManager>();
        sounds->mainSource = object("Main", soundsObject)->addComponent<engine::AudioSource>();
        sounds->backgroundSource = object("Music", soundsObject)->addComponent<engine::AudioSource>();
        sounds->pickupClip = clip("Pickup");
        sounds->doorOpenAudioClip = clip("DoorOpen");
        sounds->doorCloseAudioClip = clip("DoorClose");
        sounds->carDoorOpenAudioClip = clip("CarDoorOpen");
        sounds->carDoorCloseAudioClip = clip("CarDoorClose");
        sounds->gameBackgroundClip = clip("Background");
        soundsObject->setActive(true);
    }

    // Declared first, so it is destroyed after the clips and references below it.
    std::unique_ptr<engine::Engine> engine_;
    engine::AudioModule* audio_ = nullptr;
    std::vector<std::shared_ptr<engine::AudioClip>> clips_;
    engine::Ref<engine::GameObject> fpsCanvas, carried;
    engine::Ref<engine::Text> instructionText;
    engine::Ref<game::UIManager> ui;
    engine::Ref<game::ReferenceManager> refs;
    engine::Ref<game::InstructionManager> instructions;
    engine::Ref<game::LevelManager> levelManager;
    engine::Ref<game::SoundManager> sounds;
};
