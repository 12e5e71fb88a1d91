/*
 * Drives the sound manager and the AudioPause components on a silent audio module, and checks the
 * module's play log and the state of the sources. SoundTest wires a manager on an inactive object;
 * a test activates it, marks the log, calls a cue and reads what was logged since. AudioPauseTest
 * adds a mixer and sources that follow the settings, which need frames to run before a change
 * shows. The settings, the time scale and the listener volume are global, so the fixture or the
 * test puts them back.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "game/audio/AudioPause.h"
#include "game/audio/AudioTypes.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

using engine::AudioLogEntry;
using engine::AudioSource;
using engine::GameObject;
using engine::Ref;
using game::AudioPause;
using game::GameManager;
using game::SoundManager;
using Played = std::vector<AudioLogEntry>;

namespace {

// A scene's sound manager with its main and music sources, on the silent audio output.
class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        engine::registerAudioTypes();
        game::registerGameAudioTypes();
        audio_ = &engine_.addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        // A copy of the global settings, which the destructor writes back so that one test's mutes
        // and volumes do not reach the next.
        settings_ = GameManager::Instance();
        auto go = GameObject::create("Sounds");
        // Kept inactive while its fields are filled in. The manager reads the volumes when it is
        // enabled, so a test can set them first and then activate it.
        go->setActive(false);
        sounds = go->addComponent<SoundManager>();
        sounds->mainSource = source("Main", go);
        sounds->backgroundSource = source("Music", go);
        sounds->buttonClickClip = clip("Click");
        sounds->CashClip = clip("Cash");
        sounds->doorOpenAudioClip = clip("DoorOpen");
        sounds->gameBackgroundClip = clip("Background");
        sounds->insideCarClip = {clip("RideA"), clip("RideB")};
        sounds->fuelFillSource = source("FuelFill", go);
        sounds->fuelFillSource->clip = clip("FuelLoop");
        sounds->fuelFillSource->loop = true;
    }
    ~SoundTest() override { GameManager::Instance() = settings_; }

    // Each frame is a sixtieth of a second, so 60 frames make one second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60.0);
    }
    Ref<AudioSource> source(const std::string& name, Ref<GameObject> parent = {}) {
        auto s = GameObject::create(name, parent ? &parent->transform() : nullptr)->addComponent<AudioSource>();
        // Leaves the starting of sounds to the code under test, so the log and the voice counts
        // show only what that code played.
        s->playOnAwake = false;
        return s;
    }
    Ref<engine::AudioClip> clip(const std::string& name) {
        // 500 samples at 1000 a second last half a second, the length the frame counts in the
        // tests rely on.
        auto c = std::make_shared<engine::AudioClip>(std::vector<float>(500, 0.5f), 1000);
        c->name = name;
        clips_.push_back(c);
        return Ref<engine::AudioClip>(c);
    }
    // Gives the entries logged after the mark, each with the source's path, the clip name and the
    // way it was played.
    Played playedSince(std::size_t mark) const { return audio_->logSince(mark).entries; }

    engine::Engine engine_;
    engine::AudioModule* audio_ = nullptr;
    GameManager settings_;
    std::vector<std::shared_ptr<engine::AudioClip>> clips_;
    Ref<SoundManager> sounds;
};

}  // namespace

TEST_F(SoundTest, EnablingTakesTheMusicAndSoundVolumesFromTheSettings) {
    GameManager::Instance().musicvalue = 0.3f;
    GameManager::Instance().soundvalue = 0.8f;
    sounds->gameObject().setActive(true);
    EXPECT_FLOAT_EQ(sounds->backgroundSource->volume, 0.3f);
    EXPECT_FLOAT_EQ(sounds->mainSource->volume, 0.8f);
    // Changed after enabling, and ten frames later the source still has the old volume.
    GameManager::Instance().soundvalue = 0.1f;
    frames(10);
    EXPECT_FLOAT_EQ(sounds->mainSource->volume, 0.8f) << "taken only when enabled";
}

TEST_F(SoundTest, TwoCuesInOneFrameBothPlayOnTheMainSource) {
    sounds->gameObject().setActive(true);
    const std::size_t mark = audio_->logMark();
    sounds->ButtonClickPlay();
    sounds->CashSoundPlay();
    const Played expected = {{"/Sounds/Main", "Click", "oneshot"}, {"/Sounds/Main", "Cash", "oneshot"}};
    EXPECT_EQ(playedSince(mark), expected);
    EXPECT_EQ(sounds->mainSource->voiceCount(), 2);
    // One frame is about 0.017 of the clips' 0.5 seconds, so neither voice can have ended.
    frames(1);
    EXPECT_EQ(sounds->mainSource->voiceCount(), 2) << "still overlapping";
}

TEST_F(SoundTest, MusicReplacesWhatPlaysOnTheBackgroundSource) {
    sounds->gameObject().setActive(true);
    sounds->GameBackgroundMusicPlay();
    EXPECT_EQ(sounds->backgroundSource->clip->name, "Background");
    // The choice between the two clips may differ from call to call, so each round accepts either
    // name. It also checks that replacing a playing clip leaves the source playing.
    for (int i = 0; i < 20; ++i) {
        sounds->InSideCarMusicPlay();
        const std::string& picked = sounds->backgroundSource->clip->name;
        EXPECT_TRUE(picked == "RideA" || picked == "RideB") << picked;
        EXPECT_TRUE(sounds->backgroundSource->isPlaying());
    }
    // With no clips to choose from, the call must log an error instead of picking one.
    sounds->insideCarClip.clear();
    engine::LogCapture log;
    sounds->InSideCarMusicPlay();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no riding music"));
}

TEST_F(SoundTest, ADoorCueSoundsFromTheDoorWithinFiveUnits) {
    sounds->gameObject().setActive(true);
    auto door = source("Door");
    sounds->PlayDoorOpenSound(door);
    EXPECT_EQ(door->clip->name, "DoorOpen");
    EXPECT_FLOAT_EQ(door->maxDistance, 5.0f);
    EXPECT_TRUE(door->isPlaying());
    // The cue belongs to the door's own source, so the main source must have no voice.
    EXPECT_EQ(sounds->mainSource->voiceCount(), 0);
    const std::size_t mark = audio_->logMark();
    // An empty reference stands for a door without a source, and the call then plays nothing.
    sounds->PlayDoorCloseSound({});
    EXPECT_TRUE(playedSince(mark).empty());
}

TEST_F(SoundTest, LoopsStartAndStopOnTheirOwnSource) {
    sounds->gameObject().setActive(true);
    sounds->FuelFillingPlay();
    // One second is twice the clip's length, so without looping the source would have stopped.
    frames(60);
    EXPECT_TRUE(sounds->fuelFillSource->isPlaying()) << "looping past the clip's half second";
    sounds->FuelFillingStop();
    EXPECT_FALSE(sounds->fuelFillSource->isPlaying());

    engine::LogCapture log;
    // The fixture leaves this source unset, and the call must report that by name.
    sounds->TypingSoundPlay();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "typingSource is not wired"));
}

TEST_F(SoundTest, SoundMuteSetsTheListenerVolume) {
    sounds->SoundMute(0.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    // Also returns the global listener volume to full for the tests that follow.
    sounds->SoundMute(1.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}

class AudioPauseTest : public SoundTest {
protected:
    // The mixer is wired only on the manager, so a component that drives it has to go through the
    // manager. Its one parameter starts at 0, the unmuted level, and reads -80 while sound is
    // muted.
    AudioPauseTest() {
        const auto doc =
            nlohmann::json::parse(R"({"parameters": {"volume": 0}, "groups": {"Master": {"volume": "volume"}}})");
        mixer_ = engine::AudioMixer::fromJson(doc, "Vehicle.json");
        sounds->_CarAudioMixers = Ref<engine::AudioMixer>(mixer_);
        sounds->gameObject().setActive(true);
    }
    // The flags choose which settings the source follows. They are set after the component is
    // added, but before any frame runs.
    Ref<AudioSource> followed(const std::string& name, bool isSound, bool isMusic, bool isMixer = false) {
        auto s = source(name);
        auto pause = s->gameObject().addComponent<AudioPause>();
        pause->isSound = isSound;
        pause->isMusic = isMusic;
        pause->isAudioMixer = isMixer;
        return s;
    }

    std::shared_ptr<engine::AudioMixer> mixer_;
};

// The check runs on real time, so the settings panel works while the game is paused.
TEST_F(AudioPauseTest, MutingSoundMutesEffectsAndTheVehicleMixerWithinATenthOfASecondWhilePaused) {
    auto effect = followed("Effect", true, false, true);
    auto music = followed("Music", false, true);
    engine::Time::setTimeScale(0.0f);
    GameManager::Instance().isSoundMute = true;
    GameManager::Instance().soundvalue = 0.4f;
    // Seven frames are about 0.117 seconds, just past the tenth of a second between checks; six
    // would land right on it.
    frames(7);
    EXPECT_TRUE(effect->mute);
    // The volume follows its setting even while the source is muted, so it is already right when
    // the mute is lifted.
    EXPECT_FLOAT_EQ(effect->volume, 0.4f);
    EXPECT_FALSE(music->mute);
    EXPECT_FLOAT_EQ(*mixer_->getFloat("volume"), -80.0f);

    GameManager::Instance().isSoundMute = false;
    frames(7);
    EXPECT_FALSE(effect->mute);
    EXPECT_FLOAT_EQ(*mixer_->getFloat("volume"), 0.0f);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(AudioPauseTest, ASourceOfBothKindsFollowsTheMusicSettings) {
    auto both = followed("Both", true, true);
    GameManager::Instance().isSoundMute = true;
    GameManager::Instance().soundvalue = 0.9f;
    GameManager::Instance().isMusicMute = false;
    GameManager::Instance().musicvalue = 0.25f;
    // The sound settings say muted at 0.9 and the music settings unmuted at 0.25, so each
    // expectation can hold only if music wins.
    frames(7);
    EXPECT_FALSE(both->mute);
    EXPECT_FLOAT_EQ(both->volume, 0.25f);
}

TEST_F(AudioPauseTest, OnlyAComponentThatDrivesTheMixerTouchesIt) {
    followed("Effect", true, false, false);
    GameManager::Instance().isSoundMute = true;
    frames(7);
    // Sound is muted, yet the mixer keeps its starting 0 because no component here has
    // isAudioMixer set.
    EXPECT_FLOAT_EQ(*mixer_->getFloat("volume"), 0.0f);
}

TEST_F(AudioPauseTest, ADeactivatedSourceStopsFollowingUntilItIsBack) {
    auto effect = followed("Effect", true, false);
    effect->gameObject().setActive(false);
    GameManager::Instance().isSoundMute = true;
    // Twelve frames are 0.2 seconds, time for a check to have happened had the source still been
    // active.
    frames(12);
    EXPECT_FALSE(effect->mute);
    effect->gameObject().setActive(true);
    frames(7);
    EXPECT_TRUE(effect->mute);
}
