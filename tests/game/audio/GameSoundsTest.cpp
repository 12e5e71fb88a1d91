/*
 * Renders the game's sound recipes from the assets folder into samples and checks their length,
 * loudness and looping without playing them. Each test gets its clips through render, which reads
 * and builds the file anew on every call, and measures them with peak and largestStep. The clip
 * names are listed by hand, so a new recipe is covered only once it is added to a list.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecipe.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The game's own sounds, by the clip names the scenes give the sound manager.
const std::vector<std::string> kCues = {
    "Cues/ButtonClick", "Cues/LevelSelect", "Cues/Pickup",      "Cues/CarDoorOpen",      "Cues/CarDoorClose",
    "Cues/DoorOpen",    "Cues/DoorClose",   "Cues/Error",       "Cues/Cash",             "Cues/NozzlePickup",
    "Cues/BuyFuel",     "Cues/TapHold",     "Cues/NeedleTick",  "Cues/LevelUp",          "Cues/Tick",
    "Cues/ProductSelection", "Cues/Beep",   "Cues/RpDeduct",    "Cues/TutorialComplete", "Cues/OverTake",
    "Cues/Alert"};
const std::vector<std::string> kLoops = {"Loops/FuelFilling", "Loops/OilFilling", "Loops/WaterFilling",
                                         "Loops/Typing", "Loops/Conveyor"};
const std::vector<std::string> kMusic = {"Music/Background", "Music/RideA", "Music/RideB"};

// Returns null when the file cannot be opened or the recipe is refused. Malformed JSON does not
// throw here: parse yields a discarded value, which goes on to fromJson.
std::shared_ptr<engine::AudioClip> render(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(KICKSTAND_ASSETS_DIR) / "audio" / (name + ".json");
    std::ifstream in(file);
    if (!in) return nullptr;
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    const auto recipe = engine::AudioRecipe::fromJson(doc, file.string());
    return recipe ? recipe->render() : nullptr;
}

// Gives 0 for an empty clip, so the loudness checks fail for one without samples too.
float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// The largest jump between neighbouring samples inside the clip.
float largestStep(const std::vector<float>& s) {
    float step = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

}  // namespace

TEST(GameSounds, EveryCueIsAShortAudibleSound) {
    // Created before the loop, so the check at the end covers errors logged while rendering any of
    // the cues.
    engine::LogCapture log;
    for (const std::string& name : kCues) {
        SCOPED_TRACE(name);
        const auto clip = render(name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.005f);
        EXPECT_LT(clip->length(), 1.5f) << "a cue must not hold up the next one";
        EXPECT_GT(peak(clip->samples()), 0.1f);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// The bounds lie ten times apart, 0.05 and 0.5 seconds. With the limit on every cue above, the
// long ones must fall between 0.5 and 1.5 seconds.
TEST(GameSounds, TheTicksAndClicksAreFarShorterThanTheChimesAndFanfares) {
    for (const char* name : {"Cues/ButtonClick", "Cues/NeedleTick", "Cues/Tick"}) {
        SCOPED_TRACE(name);
        EXPECT_LT(render(name)->length(), 0.05f);
    }
    for (const char* name : {"Cues/Cash", "Cues/LevelUp", "Cues/TutorialComplete", "Cues/Alert"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(render(name)->length(), 0.5f);
    }
}

// A looping source plays the clip end to end, so its last sample must run on into its first.
TEST(GameSounds, LoopsAndMusicRepeatWithoutASeam) {
    std::vector<std::string> looped = kLoops;
    looped.insert(looped.end(), kMusic.begin(), kMusic.end());
    for (const std::string& name : looped) {
        SCOPED_TRACE(name);
        const auto clip = render(name);
        ASSERT_TRUE(clip);
        const std::vector<float>& s = clip->samples();
        EXPECT_GT(peak(s), 0.1f);
        // The jump from the last sample back to the first may be no larger than one already inside
        // the clip. If the largest inner step is 0.2, an end at 0.5 and a start at 0.35 pass,
        // while a start at 0.1 fails.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep(s) + 1e-4f);
    }
}

TEST(GameSounds, MusicLoopsLastSeveralBarsAndThereAreTwoRidingTracks) {
    for (const std::string& name : kMusic) {
        SCOPED_TRACE(name);
        const auto clip = render(name);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->length(), 8.0f);
        EXPECT_LE(clip->length(), 30.0f);
    }
    // Compares the samples themselves, so two files that render the same track would fail.
    EXPECT_NE(render("Music/RideA")->samples(), render("Music/RideB")->samples());
}
