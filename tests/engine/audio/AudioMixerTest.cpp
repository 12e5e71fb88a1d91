/*
 * Builds mixers from JSON, routes sources to their groups and checks the gain that results. A
 * parameter set in decibels changes every group bound to it and the groups below, and through them
 * the effective gain of the routed sources; the backend follows when a frame runs. Mistakes in
 * files or names are checked through the captured log.
 */
#include "AudioFixture.h"

#include "engine/audio/AudioGain.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/LogCapture.h"

#include <nlohmann/json.hpp>

using engine::AudioMixer;
using nlohmann::json;

namespace {

// A group's volume is either the name of a parameter or a fixed level. Skid sits under Engine and
// Engine under Master, so Skid is affected by both parameters as well as its own -6 dB.
const json kVehicle = {{"parameters", {{"volume", 0}, {"engine", 0}}},
                       {"groups",
                        {{"Master", {{"volume", "volume"}}},
                         {"Engine", {{"parent", "Master"}, {"volume", "engine"}}},
                         {"Skid", {{"parent", "Engine"}, {"volume", -6}}}}}};

}  // namespace

TEST(AudioGain, DecibelsToGain) {
    // The gain is 10^(dB / 20): -20 gives 0.1 and 40 gives 10. That -80 is complete silence is
    // checked exactly in the mixer tests below.
    for (auto [db, gain] : std::vector<std::pair<float, float>>{
             {0, 1}, {-6, 0.501f}, {-20, 0.1f}, {6, 1.995f}, {-80, 0}, {-200, 0}, {40, 10}}) {
        SCOPED_TRACE(db);
        EXPECT_NEAR(engine::AudioGain::fromDecibels(db), gain, 1e-3f);
    }
}

TEST_F(AudioTest, MixerParameterInDecibelsScalesTheSourcesRoutedToIt) {
    auto mixer = AudioMixer::fromJson(kVehicle, "Vehicle.json");
    ASSERT_TRUE(mixer);
    engine_.resources().registerAsset(typeid(AudioMixer), "Vehicle", mixer);
    auto bike = source("Bike");
    bike->clip = clip("Idle", 2.0f);
    bike->volume = 0.8f;
    // A mixer name alone still follows "volume", while a name after the slash picks one group.
    bike->outputMixerGroup = "Vehicle";
    auto skid = source("Skid");
    skid->outputMixerGroup = "Vehicle/Skid";
    auto music = source("Music");
    bike->play();

    struct Case {
        float db, bikeGain;
    };
    // The source's own volume multiplies the mixer's gain: 0.8 * 0.501 = 0.401 at -6 dB. The last
    // case returns to 0 dB to show that the level comes back after silence, and leaves "volume"
    // neutral for the checks after the loop.
    for (const Case& c : {Case{0, 0.8f}, Case{-6, 0.401f}, Case{-80, 0}, Case{-20, 0.08f}, Case{0, 0.8f}}) {
        SCOPED_TRACE(c.db);
        EXPECT_TRUE(mixer->setFloat("volume", c.db));
        EXPECT_EQ(mixer->getFloat("volume"), c.db);
        EXPECT_NEAR(bike->effectiveGain(), c.bikeGain, 1e-3f);
        EXPECT_NEAR(music->effectiveGain(), 1.0f, 1e-6f);  // not routed
        frames(1);
        // The source answers at once, but the voice gets its new gain only with a frame. Voice 1
        // is the bike, the only source that plays.
        EXPECT_NEAR(audio_->backend().status(1)->mix.gain, c.bikeGain, 1e-3f);
    }
    // A group is scaled by its own level and by every group above it.
    mixer->setFloat("engine", -6);
    // -6 of its own, -6 from Engine and 0 from Master add up to -12 dB, a gain of 0.251.
    EXPECT_NEAR(skid->effectiveGain(), 0.251f, 1e-3f);
    mixer->setFloat("volume", -80);
    EXPECT_EQ(skid->effectiveGain(), 0.0f);
}

TEST_F(AudioTest, MixerMistakesAreLoggedAndLeaveSourcesUnrouted) {
    writeFile("audio/mixers/Car.json", kVehicle.dump());
    auto mixer = engine::Resources::loadAsset<AudioMixer>("Car");
    ASSERT_TRUE(mixer);
    // Capturing starts after the load, so the error count at the end covers only the mistakes
    // below.
    engine::LogCapture log;
    // Parameter names are case-sensitive, and a failed set leaves the real "volume" at 0.
    EXPECT_FALSE(mixer->setFloat("Volume", -80));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Audio mixer \"Car\" has no parameter \"Volume\""));
    EXPECT_EQ(mixer->getFloat("Volume"), std::nullopt);
    EXPECT_EQ(mixer->getFloat("volume"), 0.0f);

    auto lost = source("Lost");
    lost->outputMixerGroup = "Car/Horn";
    EXPECT_EQ(lost->effectiveGain(), 1.0f);
    // Asked twice on purpose: the gain stays 1, and the unknown group is logged only the first
    // time.
    EXPECT_EQ(lost->effectiveGain(), 1.0f);
    auto nowhere = source("Nowhere");
    nowhere->outputMixerGroup = "Truck";
    EXPECT_EQ(nowhere->effectiveGain(), 1.0f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "/Lost"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "audio mixer \"Car\" has no group \"Horn\""));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "there is no audio mixer \"Truck\""));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 4);  // the parameter, the group once, the mixer and its load
}

TEST(AudioMixer, BrokenMixerFilesNameTheGroupAndTheProblem) {
    struct Case {
        json doc;
        const char* expected;
    };
    // Each document holds one mistake. The expected text gives the file and the path of the
    // offending key, so that a wrong entry can be found from the log alone.
    const std::vector<Case> cases = {
        {{{"groups", {{"Engine", {{"parent", "Motor"}}}}}}, "m.json at /groups/Engine: no group named \"Motor\""},
        {{{"groups", {{"A", {{"parent", "B"}}}, {"B", {{"parent", "A"}}}}}}, "m.json at /groups/A: its parents loop"},
        {{{"groups", {{"A", {{"volume", "loud"}}}}}}, "m.json at /groups/A/volume: expected \"volume\""},
        {{{"groups", {{"Master", {{"parent", "A"}}}, {"A", json::object()}}}}, "m.json at /groups/Master/parent:"},
        {{{"parameters", {{"volume", "zero"}}}}, "m.json at /parameters/volume: expected a level in decibels"},
        {{{"channels", 2}}, "m.json at /channels: unknown key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc.dump());
        engine::LogCapture log;
        EXPECT_FALSE(AudioMixer::fromJson(c.doc, "m.json"));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.expected));
    }
}

TEST(AudioMixer, TheGameMixerExposesItsVolume) {
    // Reads the mixer from the game's own assets, so this fails if its "volume" parameter is
    // renamed, no longer starts at 0 dB or stops reaching the Engine group.
    auto mixer = AudioMixer::load("Vehicle", std::filesystem::path(KICKSTAND_ASSETS_DIR) / "audio");
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->getFloat("volume"), 0.0f);
    ASSERT_TRUE(mixer->setFloat("volume", -80));
    EXPECT_EQ(mixer->groupGain("Engine"), 0.0f);
}
