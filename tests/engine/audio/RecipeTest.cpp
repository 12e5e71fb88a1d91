/*
 * Turns JSON recipes into clips and measures the samples with small helpers: peak for the level,
 * cycles for the pitch and largestStep for the smoothness. Frequencies, durations and sample rates
 * are chosen so that the expected sample ranges and counts can be worked out by hand. Other tests
 * check the errors for wrong recipes and compare clips rendered at load with clips rendered on
 * demand.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioRecipe.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using engine::AudioClip;
using engine::AudioRecipe;
using nlohmann::json;

namespace {

// Gives null for a rejected recipe, which is why callers assert on the clip before using it.
std::shared_ptr<AudioClip> render(const json& doc) {
    auto recipe = AudioRecipe::fromJson(doc, "test.json");
    return recipe ? recipe->render() : nullptr;
}

// Looks at samples from `from` up to but not including `to`. An end past the last sample is cut to
// the size, and an empty range gives 0.
float peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
    return p;
}

// Rising zero crossings: the number of cycles of a plain tone.
int cycles(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < std::min(to, s.size()); ++i) n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return n;
}

// The biggest jump between neighbouring samples, used as the measure of what a normal step within
// a clip is.
float largestStep(const std::vector<float>& s) {
    float step = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

}  // namespace

TEST(AudioRecipe, ExampleRecipesRenderAudibleSoundsOfTheirLength) {
    struct Case {
        const char* name;
        float length;
    };
    for (const Case& c : {Case{"Click", 0.03f}, Case{"Chime", 0.82f}, Case{"EngineLoop", 1.0f}, Case{"Whoosh", 0.45f}}) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto clip = engine::AudioClipLoader::load(c.name, std::filesystem::path(KICKSTAND_ASSETS_DIR) / "audio");
        ASSERT_TRUE(clip);
        // A clip alone is not enough: the recipe must also load without a single logged error.
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
        EXPECT_NEAR(clip->length(), c.length, 0.01f);
        EXPECT_GT(peak(clip->samples()), 0.1f);
        EXPECT_LE(peak(clip->samples()), 1.0f);
    }
}

TEST(AudioRecipe, ToneHasItsPitchAndChirpSweeps) {
    auto tone = render({{"sampleRate", 44100},
                        {"parts", {{{"type", "tone"}, {"frequency", 441}, {"duration", 0.5}, {"waveform", "square"}}}}});
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->sampleCount(), 22050);
    // 441 Hz for half a second is 220.5 cycles of 100 samples each. The count may be off by one,
    // as a crossing at the very first sample has no sample before it.
    EXPECT_NEAR(cycles(tone->samples(), 0, 22050), 220, 1);

    auto chirp = render({{"sampleRate", 44100},
                         {"parts", {{{"type", "chirp"}, {"from", 200}, {"to", 2000}, {"duration", 1.0}}}}});
    ASSERT_TRUE(chirp);
    // Linear sweep: about 200..650 Hz over the first quarter, 1550..2000 Hz over the last.
    EXPECT_NEAR(cycles(chirp->samples(), 0, 11025), 106, 3);
    // The average of 1775 Hz over a quarter of a second gives about 444 cycles; likewise 425 Hz
    // gives 106 in the first quarter. A tone of constant pitch would give equal counts.
    EXPECT_NEAR(cycles(chirp->samples(), 33075, 44100), 444, 3);
}

TEST(AudioRecipe, PartsLayerAndFollowEachOther) {
    auto clip = render({{"sampleRate", 10000},
                        {"parts",
                         {{{"type", "tone"}, {"frequency", 500}, {"duration", 0.1}},
                          {{"type", "noise"}, {"start", 0.3}, {"duration", 0.1}, {"color", "pink"}},
                          {{"type", "tone"}, {"start", 0.3}, {"frequency", 700}, {"duration", 0.1}}}}});
    ASSERT_TRUE(clip);
    // The clip ends with its last part, 0.3 + 0.1 s; the two parts starting at 0.3 overlap rather
    // than queue.
    EXPECT_NEAR(clip->length(), 0.4f, 1e-3f);
    EXPECT_GT(peak(clip->samples(), 0, 1000), 0.5f);
    // Samples 1000 to 3000 are the gap between the first tone and the parts at 0.3 s, and must be
    // exactly silent.
    EXPECT_EQ(peak(clip->samples(), 1000, 3000), 0.0f);
    EXPECT_GT(peak(clip->samples(), 3000, 4000), 0.5f);
    EXPECT_LE(peak(clip->samples()), 1.0f);  // the layered noise and tone are clipped, not wrapped
}

TEST(AudioRecipe, EnvelopeShapesTheLevel) {
    auto clip = render({{"sampleRate", 10000},
                        {"parts",
                         {{{"type", "tone"},
                           {"frequency", 1000},
                           {"waveform", "square"},
                           {"duration", 1.0},
                           {"envelope", {{"attack", 0.1}, {"decay", 0.1}, {"sustain", 0.5}, {"release", 0.2}}}}}}});
    ASSERT_TRUE(clip);
    // A square wave stays at full swing, so the peak of a range is the envelope's level there.
    const auto& s = clip->samples();
    // The attack lasts 1000 samples, so the level has reached 60 / 1000 = 0.06 by sample 60.
    EXPECT_NEAR(peak(s, 0, 60), 0.06f, 0.01f);      // rising through the attack
    // Attack and decay are over at sample 2000 and the release starts at 8000, so this range lies
    // well inside the sustained part.
    EXPECT_NEAR(peak(s, 2500, 7500), 0.5f, 1e-3f);  // sustained
    // The release falls from 0.5 to 0 over the last 2000 samples; with 100 left it stands at 0.5 *
    // 100 / 2000 = 0.025.
    EXPECT_NEAR(peak(s, 9900, 10000), 0.025f, 0.005f);  // fading out
}

TEST(AudioRecipe, EngineLoopRestartsWithoutASeam) {
    // 47 Hz for 0.5 s would be 23.5 cycles and break off in the middle of one, so the rendered
    // length has to differ slightly from the one asked for.
    auto clip = render({{"sampleRate", 22050},
                        {"parts",
                         {{{"type", "engine"},
                           {"frequency", 47},
                           {"duration", 0.5},
                           {"harmonics", {1, 0.5, 0.25}},
                           {"noise", 0.05},
                           {"lowPass", 1500}}}}});
    ASSERT_TRUE(clip);
    const auto& s = clip->samples();
    // A whole number of cycles of the base pitch...
    const double loopCycles = s.size() * 47.0 / 22050.0;
    // The length is a whole number of samples, so the cycle count can only come close to an
    // integer. One sample is about 0.002 cycles.
    EXPECT_NEAR(loopCycles, std::round(loopCycles), 0.02);
    // ...so going from the last sample back to the first is no bigger a step than any inside.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep(s));
    // Keeps a silent clip, which has no seam either, from passing.
    EXPECT_GT(peak(s), 0.3f);
}

TEST(AudioRecipe, MistakesNameTheFileAndTheKey) {
    struct Case {
        json doc;
        const char* expected;
    };
    // One mistake per recipe. The number in a path is the part's index, and which keys are known
    // depends on the part's type: noise takes an envelope, engine does not. The part that starts
    // at 50 and lasts 20 would end at 70, past the limit of 60.
    const std::vector<Case> cases = {
        {json::array(), "test.json: a sound recipe is an object"},
        {{{"parts", json::array()}}, "test.json at /parts:"},
        {{{"parts", {{{"type", "tone"}, {"waveform", "sqare"}}}}}, "test.json at /parts/0/waveform: expected one of"},
        {{{"parts", {{{"type", "tune"}}}}}, "test.json at /parts/0/type:"},
        {{{"parts", {{{"type", "tone"}, {"duration", -1}}}}}, "test.json at /parts/0/duration:"},
        {{{"parts", {{{"type", "tone"}, {"pitch", 2}}}}}, "test.json at /parts/0/pitch: unknown key"},
        {{{"parts", {{{"type", "engine"}, {"envelope", json::object()}}}}}, "test.json at /parts/0/envelope: unknown key"},
        {{{"parts", {{{"type", "noise"}, {"envelope", {{"sustain", 2}}}}}}}, "test.json at /parts/0/envelope/sustain:"},
        {{{"parts", {{{"type", "tone"}, {"start", 50}, {"duration", 20}}}}}, "test.json at /parts/0: the part ends after 60"},
        {{{"sampleRate", 100}, {"parts", {{{"type", "tone"}}}}}, "test.json at /sampleRate:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc.dump());
        engine::LogCapture log;
        EXPECT_FALSE(AudioRecipe::fromJson(c.doc, "test.json"));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.expected));
    }
}

// A clip that is never heard is made only when asked for: its length must be known before, and
// what it then makes must be what a clip made at load holds.
TEST(AudioRecipe, AClipMadeWhenFirstAskedForMatchesOneMadeAtLoad) {
    const auto dir = std::filesystem::path(KICKSTAND_ASSETS_DIR) / "audio";
    int recipes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        // The mixers folder also holds JSON files, but they describe mixers and not sounds.
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "mixers") continue;
        // The clip's name is its path below the audio folder without the extension, with forward
        // slashes on every platform: a file Sub/Hit.json becomes "Sub/Hit".
        const std::string name = std::filesystem::relative(entry.path(), dir).replace_extension().generic_string();
        SCOPED_TRACE(name);
        // The last argument decides whether the samples are made during the load or on first use.
        auto now = engine::AudioClipLoader::load(name, dir, true);
        auto later = engine::AudioClipLoader::load(name, dir, false);
        ASSERT_TRUE(now && later);
        // Count and length are compared before samples() is called, as that call makes the samples
        // and would hide a wrong prediction.
        EXPECT_EQ(later->sampleCount(), now->sampleCount());
        EXPECT_EQ(later->length(), now->length());
        EXPECT_EQ(later->samples(), now->samples());
        // The count given in advance must also match the number of samples that were then made.
        EXPECT_EQ(later->sampleCount(), static_cast<int>(later->samples().size()));
        ++recipes;
    }
    // Without this the test would pass on a folder in which the loop finds no recipes.
    EXPECT_GT(recipes, 10);
}
