/*
 * Runs the audio module with its device output and compares what the backend reports with what the
 * source asked for, first at the start of playback, then through a pause and a stop. A second test
 * opens a device that does not exist and checks the change to the silent backend.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/LogCapture.h"

#include <cstdlib>

// The device output on OpenAL Soft's null driver, a working device on machines without sound
// hardware. The driver must be chosen before the first OpenAL call of the process.
class OpenAlTest : public AudioTest {
protected:
    OpenAlTest() : AudioTest(engine::AudioOutput::Device) {}
    // Runs once before the suite's first fixture is constructed, and so before that fixture's
    // AudioModule opens a device. The last argument replaces a value already set in the
    // environment.
    static void SetUpTestSuite() { ::setenv("ALSOFT_DRIVERS", "null", 1); }
};

TEST_F(OpenAlTest, TheDevicePlaysWhatTheSourcesAsk) {
    // Stops here if the module fell back to the silent backend, as the rest would then say nothing
    // about OpenAL.
    ASSERT_STREQ(audio_->backend().name(), "OpenAL");
    auto ear = engine::GameObject::create("Camera");
    ear->addComponent<engine::AudioListener>();
    auto s = source("Bike");
    s->clip = clip("Idle", 2.0f);
    s->loop = true;
    s->volume = 0.5f;
    s->pitch = 1.5f;
    s->spatialBlend = 1.0f;
    s->transform().setPosition({3, 0, 0});
    s->play();
    frames(1);

    auto status = audio_->backend().status(1);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->playing);
    EXPECT_EQ(status->clip, "Idle");
    EXPECT_NEAR(status->mix.gain, s->effectiveGain(), 1e-6f);
    // Volume 0.5 at distance 3: the falloff gives 1 / 3, so the gain is about 0.167.
    EXPECT_NEAR(status->mix.gain, 0.5f / 3.0f, 1e-5f);
    EXPECT_NEAR(status->mix.pitch, 1.5f, 1e-6f);
    EXPECT_TRUE(status->mix.loop);
    EXPECT_NEAR(status->mix.position.x, 3.0f, 1e-5f);

    engine::AudioListener::setPause(true);
    frames(1);
    EXPECT_TRUE(audio_->backend().status(1)->mix.paused);
    engine::AudioListener::setPause(false);
    frames(1);
    EXPECT_FALSE(audio_->backend().status(1)->mix.paused);
    EXPECT_TRUE(audio_->backend().status(1)->playing);

    s->stop();
    // A stopped voice is gone at once, without a frame, and its number no longer has a status.
    EXPECT_FALSE(audio_->backend().status(1));
    EXPECT_EQ(audio_->backend().voiceCount(), 0);
}

TEST_F(OpenAlTest, WithoutADeviceTheGameGoesOnSilentAfterOneWarning) {
    engine::LogCapture log;
    // Built next to the fixture's own module, which was opened before the log capture began. The
    // single warning therefore belongs to this one.
    engine::AudioModule module(engine::AudioOutput::Device, "No Such Sound Card");
    EXPECT_STREQ(module.backend().name(), "silent");
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "No sound device"));
}
