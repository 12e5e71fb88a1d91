/*
 * Plays clips through sources and checks three views of the result: the source's own state, the
 * voices in the backend and the log of plays and stops. Sources and listener determine a gain and
 * a position, and a frame passes later changes on to the voices. Backend voices are looked up by
 * number, 1 for the first one started in a test. Log checks take a mark first and then read what
 * was added since.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

using engine::AudioListener;
using engine::AudioLogEntry;

TEST_F(AudioTest, OverlappingOneShotsAllPlayAndAreLogged) {
    auto tick = clip("Tick", 0.1f);
    auto cash = clip("Cash", 0.5f);
    auto main = source("Main");
    // Taken before the first sound, so the page below holds exactly the entries this test causes.
    const auto mark = audio_->logMark();

    main->playOneShot(tick, 1.0f);
    main->playOneShot(cash, 0.5f);
    // The same clip again gets a voice of its own instead of restarting the first one.
    main->playOneShot(tick, 1.0f);

    EXPECT_EQ(main->voiceCount(), 3);
    EXPECT_EQ(audio_->backend().voiceCount(), 3);
    EXPECT_TRUE(main->isPlaying());
    const auto page = audio_->logSince(mark);
    const std::vector<AudioLogEntry> expected = {
        {"/Main", "Tick", "oneshot"}, {"/Main", "Cash", "oneshot"}, {"/Main", "Tick", "oneshot"}};
    EXPECT_EQ(page.entries, expected);
    // The next mark moves by one for each entry, so it can be passed to logSince to continue
    // without gaps or repeats.
    EXPECT_EQ(page.next, mark + 3);

    frames(12);  // 0.2 s: both ticks are over, the cash sound goes on
    EXPECT_EQ(main->voiceCount(), 1);
    EXPECT_EQ(audio_->backend().voiceCount(), 1);
    // 32 frames are about 0.53 s, past the end of the 0.5 s clip, so its voice is released as
    // well.
    frames(20);
    EXPECT_FALSE(main->isPlaying());
    EXPECT_EQ(audio_->backend().voiceCount(), 0);
}

TEST_F(AudioTest, PlayAndStopAreLoggedSinceAMark) {
    auto s = source("Bike");
    s->clip = clip("Engine", 1.0f);
    s->loop = true;
    s->play();
    // The first play lies before the mark and must not show up in the page.
    const auto mark = audio_->logMark();
    s->stop();
    s->stop();  // nothing left to stop: not logged again
    s->play();

    const auto page = audio_->logSince(mark);
    const std::vector<AudioLogEntry> expected = {{"/Bike", "Engine", "stop"}, {"/Bike", "Engine", "play"}};
    EXPECT_EQ(page.entries, expected);
    EXPECT_TRUE(audio_->logSince(page.next).entries.empty());
    // Reading from a mark removes nothing: from 0 the very first play is still there.
    EXPECT_EQ(audio_->logSince(0).entries.front(), (AudioLogEntry{"/Bike", "Engine", "play"}));
}

TEST_F(AudioTest, PlaybackRunsInRealTimeAtThePitch) {
    auto once = source("Once");
    once->clip = clip("Half", 0.5f);
    auto looped = source("Looped");
    looped->clip = clip("Second", 1.0f);
    looped->loop = true;
    looped->pitch = 2.0f;
    once->play();
    looped->play();
    engine::Time::setTimeScale(0.0f);  // a paused game still sounds

    frames(15);
    // 15 frames are 0.25 s of real time; at pitch 2 the other clip has advanced twice as far.
    EXPECT_NEAR(once->time(), 0.25f, 1e-4f);
    EXPECT_NEAR(looped->time(), 0.5f, 1e-4f);
    frames(30);
    EXPECT_FALSE(once->isPlaying());
    // A clip that has run out reports the time 0, not its length.
    EXPECT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 0.5f, 1e-3f);  // 1.5 s into a 1 s loop
}

TEST_F(AudioTest, PausesHoldThePlace) {
    auto s = source("Music");
    s->clip = clip("Song", 10.0f);
    s->play();
    frames(30);
    const float at = s->time();

    // The listener's pause holds all sound but leaves the source playing in its own view, whereas
    // pause() on the source below makes isPlaying false.
    AudioListener::setPause(true);
    frames(30);
    // Compared exactly, since the position may not creep forward during the pause.
    EXPECT_EQ(s->time(), at);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(audio_->backend().status(1)->mix.paused);
    AudioListener::setPause(false);
    frames(1);
    EXPECT_GT(s->time(), at);

    s->pause();
    const float held = s->time();
    frames(10);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), held);
    s->unPause();
    frames(10);
    EXPECT_TRUE(s->isPlaying());
    // Playback goes on from the held place: only the 10 frames since unPause were added.
    EXPECT_NEAR(s->time(), held + 10.0f / 60.0f, 1e-4f);
}

TEST_F(AudioTest, VolumeMuteAndListenerVolumeSetTheGainThatIsPlayed) {
    auto s = source("Fx");
    s->clip = clip("Loop", 5.0f);
    s->play();
    struct Case {
        float volume;
        bool mute;
        float listener;
        float gain;
    };
    // The gain is volume times listener volume, 0.5 * 0.5 = 0.25 in the fourth case. Mute makes it
    // 0 whatever the volume, and the last case shows a volume of 2 limited to 1.
    for (const Case& c : {Case{1, false, 1, 1}, Case{0.4f, false, 1, 0.4f}, Case{0.4f, true, 1, 0},
                          Case{0.5f, false, 0.5f, 0.25f}, Case{1, false, 0, 0}, Case{2, false, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.mute << " " << c.listener);
        s->volume = c.volume;
        s->mute = c.mute;
        AudioListener::setVolume(c.listener);
        EXPECT_NEAR(s->effectiveGain(), c.gain, 1e-5f);
        frames(1);
        // The output follows at the end of the frame.
        EXPECT_NEAR(audio_->backend().status(1)->mix.gain, c.gain, 1e-5f);
    }
    s->volume = 0.8f;
    s->mute = false;
    AudioListener::setVolume(1.0f);
    s->playOneShot(clip("Ding", 1.0f), 0.5f);
    frames(1);
    // A one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4. It is voice 2
    // because the long clip still holds voice 1.
    EXPECT_NEAR(audio_->backend().status(2)->mix.gain, 0.4f, 1e-5f);
}

TEST_F(AudioTest, PositionalSourcesFadeWithDistanceFromTheListener) {
    auto ear = engine::GameObject::create("Camera");
    ear->addComponent<AudioListener>();
    auto s = source("Door");
    // Ten units from the listener, the distance behind every expected gain below.
    s->transform().setPosition({0, 0, 10});
    struct Case {
        engine::AudioRolloffMode mode;
        float blend, minDistance, maxDistance, gain;
    };
    using Mode = engine::AudioRolloffMode;
    // Logarithmic gain is minDistance / distance: 1 / 10 = 0.1. The distance is held between the
    // two limits, so a maximum of 5 gives 1 / 5 and a minimum of 20 gives 1. Linear gain falls
    // from 1 to 0 between the limits, 0.5 at 10 of 20. The blend mixes that with full gain: 0.5 *
    // 1 + 0.5 * 0.5 = 0.75.
    for (const Case& c : {Case{Mode::Logarithmic, 1, 1, 500, 0.1f}, Case{Mode::Logarithmic, 1, 1, 5, 0.2f},
                          Case{Mode::Logarithmic, 1, 20, 500, 1}, Case{Mode::Linear, 1, 0, 20, 0.5f},
                          Case{Mode::Linear, 1, 1, 5, 0}, Case{Mode::Linear, 0.5f, 0, 20, 0.75f},
                          Case{Mode::Linear, 0, 1, 5, 1}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " blend " << c.blend << " " << c.minDistance
                                        << ".." << c.maxDistance);
        s->rolloffMode = c.mode;
        s->spatialBlend = c.blend;
        s->minDistance = c.minDistance;
        s->maxDistance = c.maxDistance;
        // No clip is playing here; the gain is worked out from the source's settings alone.
        EXPECT_NEAR(s->effectiveGain(), c.gain, 1e-5f);
    }
}

TEST_F(AudioTest, SoundsFromTheSideArePlacedInTheListenersAxes) {
    auto ear = engine::GameObject::create("Camera");
    ear->addComponent<AudioListener>();
    ear->transform().setEulerAngles({0, 90, 0});  // facing +x
    auto s = source("Horn");
    s->clip = clip("Honk", 1.0f);
    s->spatialBlend = 1.0f;
    s->transform().setPosition({0, 0, 4});  // on the listener's left
    s->play();
    // Read without running a frame: a voice has its position from the moment it starts.
    const auto mix = audio_->backend().status(1)->mix;
    // The offset of 4 along the world's z becomes -4 on the listener's x axis, which means left,
    // and nothing ahead or behind.
    EXPECT_NEAR(mix.position.x, -4.0f, 1e-4f);
    EXPECT_NEAR(mix.position.z, 0.0f, 1e-4f);
}

TEST_F(AudioTest, ASourceWithoutAClipIsSilentAndSaysSo) {
    auto s = source("Speaker");
    engine::LogCapture log;
    s->clip = engine::Resources::loadAsset<engine::AudioClip>("Missing/Song");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"Missing/Song\" not found"));
    const auto mark = audio_->logMark();
    s->play();
    // The repeated play must stay quiet in the log, so that a source started over and over does
    // not flood it.
    s->play();
    // An empty clip for a one-shot is reported separately from the source's own lack of a clip.
    s->playOneShot({}, 1.0f);
    frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio_->backend().voiceCount(), 0);
    // Failed plays leave no trace in the play log, which records only sounds that started.
    EXPECT_TRUE(audio_->logSince(mark).entries.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "/Speaker"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3);  // the load, the first play, the one-shot
}

TEST_F(AudioTest, DeactivationSilencesAndActivationPlaysOnAwake) {
    auto s = source("Radio");
    s->clip = clip("Tune", 5.0f);
    s->loop = true;
    s->play();
    s->playOneShot(s->clip, 1.0f);
    // Ends both the looping clip and the one-shot, hence no voices at all.
    s->gameObject().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio_->backend().voiceCount(), 0);
    engine::LogCapture log;
    // Playing on an inactive object is refused with a warning and not remembered for later.
    s->play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "cannot play"));
    s->gameObject().setActive(true);
    // No call to play() was made since the activation, and the clip starts from its beginning
    // instead of where it was silenced.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, ContentSetsUpASourceThatPlaysOnAwake) {
    // The file's name without its extension is what the scene's "clip" field refers to. The scene
    // must be loaded after both files are written.
    writeFile("audio/Hum.json", R"({"parts": [{"type": "engine", "frequency": 50, "duration": 0.5}]})");
    writeFile("scenes/MainMenu.json", R"({"objects": [{"name": "Bike", "components": [{"type": "AudioSource", "fields": {
        "clip": "Hum", "loop": true, "volume": 0.7, "pitch": 1.5, "spatialBlend": 1, "rolloffMode": "Linear",
        "maxDistance": 5}}]}]})");
    ASSERT_TRUE(engine_.loadSceneNow(dir_ / "scenes/MainMenu.json"));
    frames(3);

    auto bike = engine::GameObject::find("/Bike");
    ASSERT_TRUE(bike);
    const auto info = engine::AudioModule::describe(*bike);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->clip, "Hum");
    EXPECT_TRUE(info->playing);
    EXPECT_FLOAT_EQ(info->volume, 0.7f);
    EXPECT_FALSE(info->mute);
    EXPECT_FLOAT_EQ(info->pitch, 1.5f);
    EXPECT_TRUE(info->loop);
    EXPECT_FLOAT_EQ(info->maxDistance, 5.0f);
    // The scene gives the mode as text, so this checks its conversion to the enum.
    EXPECT_EQ(bike->getComponent<engine::AudioSource>()->rolloffMode, engine::AudioRolloffMode::Linear);
    // The scene load alone started the sound; nothing in this test calls play().
    EXPECT_EQ(audio_->logSince(0).entries.front(), (AudioLogEntry{"/Bike", "Hum", "play"}));
    // An object without an AudioSource has no description.
    EXPECT_FALSE(engine::AudioModule::describe(*engine::GameObject::create("Quiet")));
}
