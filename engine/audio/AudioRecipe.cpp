/*
 * Turns a JSON sound recipe into samples. fromJson reads it through KeyReader, which logs a
 * problem and carries on, so one load can report many mistakes; a single mistake then drops the
 * whole recipe. To render, each part is made on its own, on several threads when there are enough
 * parts, and added into one buffer at its offset before the volume and the clipping. The buffer's
 * size and the parts' samples both come from partLength and partOffset, so any change to timing
 * belongs in those two.
 */
#include "engine/audio/AudioRecipe.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

namespace engine {
namespace {

using json = nlohmann::json;

// Limits a part's duration as well as the attack, decay and release times; the clip limit below
// applies to a start and to start plus duration.
constexpr float kMaxPartSeconds = 30.0f;
constexpr float kMaxClipSeconds = 60.0f;
// Fewer parts than this are made on the calling thread alone: starting helpers would cost more.
constexpr std::size_t kPartsWorthSharing = 16;

// Reads the keys of one JSON object, logging each problem with the file and the JSON pointer.
class KeyReader {
public:
    KeyReader(const json& object, std::string file, std::string pointer)
        : object_(object), file_(std::move(file)), pointer_(std::move(pointer)) {}

    bool ok() const { return ok_; }

    void fail(const std::string& key, const std::string& what) {
        // The pointer is empty for the top object, so a bad volume there is reported at /volume,
        // and one in the third part at /parts/2/amplitude.
        logError("{} at {}/{}: {}", file_, pointer_, key, what);
        ok_ = false;
    }

    // Every key must be one of `known`.
    void onlyKeys(std::initializer_list<const char*> known) {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            const bool listed = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
            if (!listed) fail(it.key(), "unknown key");
        }
    }

    void number(const char* key, float& out, float lo, float hi) {
        // A missing key keeps the default already in out. The check must come first, because
        // operator[] on a const json object requires the key to exist.
        if (!object_.contains(key)) return;
        const json& v = object_[key];
        // Compared as double, before narrowing to float, so a value just outside the range cannot
        // round onto the limit and pass.
        if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
            fail(key, fmt::format("expected a number from {} to {}", lo, hi));
            return;
        }
        out = v.get<float>();
    }

    // A number above 0, for lengths and pitches that cannot be zero.
    void positive(const char* key, float& out, float hi) {
        if (!object_.contains(key)) return;
        const json& v = object_[key];
        if (!v.is_number() || v.get<double>() <= 0.0 || v.get<double>() > hi) {
            fail(key, fmt::format("expected a number above 0 and up to {}", hi));
            return;
        }
        out = v.get<float>();
    }

    template <class E>
    void choice(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        if (!object_.contains(key)) return;
        const json& v = object_[key];
        for (const auto& [name, value] : names) {
            if (v.is_string() && v.get<std::string>() == name) {
                out = value;
                return;
            }
        }
        // A value that is not a string ends up here too, and the message lists the accepted names.
        std::string known;
        for (const auto& n : names) known += (known.empty() ? "\"" : ", \"") + std::string(n.first) + "\"";
        fail(key, "expected one of " + known);
    }

    void seed(unsigned& out) {
        if (!object_.contains("seed")) return;
        const json& v = object_["seed"];
        // The JSON parser stores whole numbers without a minus sign as unsigned, so 7 passes while
        // -1 and 7.0 are refused.
        if (!v.is_number_unsigned()) {
            fail("seed", "expected a whole number of 0 or more");
            return;
        }
        // A seed too large for unsigned keeps only its low bits, so two such seeds can give the
        // same noise.
        out = static_cast<unsigned>(v.get<std::uint64_t>());
    }

    void list(const char* key, std::vector<float>& out) {
        if (!object_.contains(key)) return;
        const json& v = object_[key];
        const bool numbers = v.is_array() && !v.empty() &&
                             std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number() && e.get<double>() >= 0.0; });
        if (!numbers) {
            fail(key, "expected a list of amplitudes of 0 or more");
            return;
        }
        // The list replaces the default single harmonic instead of adding to it.
        out.clear();
        for (const auto& e : v) out.push_back(e.get<float>());
    }

private:
    // Held by reference: the JSON object has to outlive the reader.
    const json& object_;
    std::string file_;
    std::string pointer_;
    bool ok_ = true;
};

bool readEnvelope(const json& v, Envelope& e, const std::string& file, const std::string& pointer) {
    if (!v.is_object()) {
        logError("{} at {}: an envelope is an object with attack, decay, sustain and release", file, pointer);
        return false;
    }
    KeyReader r(v, file, pointer);
    r.onlyKeys({"attack", "decay", "sustain", "release"});
    r.number("attack", e.attack, 0.0f, kMaxPartSeconds);
    r.number("decay", e.decay, 0.0f, kMaxPartSeconds);
    r.number("sustain", e.sustain, 0.0f, 1.0f);
    r.number("release", e.release, 0.0f, kMaxPartSeconds);
    return r.ok();
}

bool readPart(const json& v, RecipePart& p, const std::string& file, const std::string& pointer) {
    if (!v.is_object()) {
        logError("{} at {}: a part is an object with a \"type\"", file, pointer);
        return false;
    }
    KeyReader r(v, file, pointer);
    if (!v.contains("type")) r.fail("type", "missing: expected \"tone\", \"chirp\", \"noise\" or \"engine\"");
    r.choice<RecipePartType>("type", p.type,
                             {{"tone", RecipePartType::Tone}, {"chirp", RecipePartType::Chirp},
                              {"noise", RecipePartType::Noise}, {"engine", RecipePartType::Engine}});
    // Without a valid type there is no telling which keys belong, so the part is given up here
    // instead of being checked against the default type's list.
    if (!r.ok()) return false;
    switch (p.type) {
    case RecipePartType::Tone:
        r.onlyKeys({"type", "start", "duration", "amplitude", "envelope", "lowPass", "highPass", "frequency", "waveform"});
        break;
    case RecipePartType::Chirp:
        r.onlyKeys({"type", "start", "duration", "amplitude", "envelope", "lowPass", "highPass", "from", "to", "waveform",
                    "sweep"});
        break;
    case RecipePartType::Noise:
        r.onlyKeys({"type", "start", "duration", "amplitude", "envelope", "lowPass", "highPass", "color", "seed"});
        break;
    case RecipePartType::Engine:
        // A loop has no envelope: it would put a seam where it starts again.
        r.onlyKeys({"type", "start", "duration", "amplitude", "lowPass", "highPass", "frequency", "harmonics", "noise",
                    "seed"});
        // An engine part has its own defaults, set before the keys are read so that values in the
        // file still win.
        p.duration = 1.0f;
        p.frequency = 60.0f;
        break;
    }
    // From here every key is tried whatever the type. One that does not belong to the type has
    // already failed in onlyKeys, so the part is refused even though its value is read.
    r.number("start", p.start, 0.0f, kMaxClipSeconds);
    r.positive("duration", p.duration, kMaxPartSeconds);
    r.number("amplitude", p.amplitude, 0.0f, 4.0f);
    r.number("lowPass", p.lowPass, 0.0f, 20000.0f);
    r.number("highPass", p.highPass, 0.0f, 20000.0f);
    r.positive("frequency", p.frequency, 20000.0f);
    // Shares its field with "frequency". No type allows both keys, so in an accepted part they
    // cannot overwrite each other.
    r.positive("from", p.frequency, 20000.0f);
    r.positive("to", p.endFrequency, 20000.0f);
    r.choice<Waveform>("waveform", p.waveform,
                       {{"sine", Waveform::Sine}, {"square", Waveform::Square}, {"saw", Waveform::Saw},
                        {"triangle", Waveform::Triangle}});
    r.choice<bool>("sweep", p.exponentialSweep, {{"linear", false}, {"exponential", true}});
    r.choice<NoiseColor>("color", p.noiseColor, {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}});
    r.seed(p.seed);
    r.list("harmonics", p.harmonics);
    r.number("noise", p.noise, 0.0f, 1.0f);
    bool ok = r.ok();
    if (v.contains("envelope")) ok = readEnvelope(v["envelope"], p.envelope, file, pointer + "/envelope") && ok;
    return ok;
}

int samplesIn(float seconds, int sampleRate) {
    // At least one sample, however short the part: 0.2 seconds at 22050 gives 4410, and a duration
    // that rounds to 0 gives 1.
    return std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate))));
}

// Rounds to whole cycles, at least one: 0.5 seconds at 55 Hz is 27.5 cycles and becomes 28.
int engineCycles(const RecipePart& p) { return std::max(1, static_cast<int>(std::lround(p.duration * p.frequency))); }

}  // namespace

std::optional<AudioRecipe> AudioRecipe::fromJson(const json& doc, const std::string& file) {
    if (!doc.is_object()) {
        logError("{}: a sound recipe is an object with \"parts\"", file);
        return std::nullopt;
    }
    AudioRecipe recipe;
    KeyReader r(doc, file, "");
    r.onlyKeys({"about", "sampleRate", "volume", "parts"});
    float rate = static_cast<float>(recipe.sampleRate);
    r.number("sampleRate", rate, 8000.0f, 48000.0f);
    // The rate is read as a float to share the range check, and a fraction is cut off: 22050.5
    // becomes 22050.
    recipe.sampleRate = static_cast<int>(rate);
    r.number("volume", recipe.volume, 0.0f, 4.0f);
    bool ok = r.ok();
    const json* parts = doc.contains("parts") ? &doc["parts"] : nullptr;
    if (!parts || !parts->is_array() || parts->empty()) {
        logError("{} at /parts: expected a list of one or more parts", file);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < parts->size(); ++i) {
        RecipePart part;
        // readPart stands left of && so that later parts are still read, and their problems
        // logged, after one has failed.
        ok = readPart((*parts)[i], part, file, "/parts/" + std::to_string(i)) && ok;
        if (part.start + part.duration > kMaxClipSeconds) {
            logError("{} at /parts/{}: the part ends after {} seconds, the longest a clip may be", file, i, kMaxClipSeconds);
            ok = false;
        }
        recipe.parts.push_back(part);
    }
    if (!ok) return std::nullopt;
    return recipe;
}

int AudioRecipe::partLength(const RecipePart& p) const {
    if (p.type != RecipePartType::Engine) return samplesIn(p.duration, sampleRate);
    // A whole number of cycles in a whole number of samples: the sample after the last is the first.
    return std::max(1, static_cast<int>(std::lround(engineCycles(p) * static_cast<double>(sampleRate) / p.frequency)));
}

std::size_t AudioRecipe::partOffset(const RecipePart& p) const {
    return static_cast<std::size_t>(std::lround(p.start * static_cast<float>(sampleRate)));
}

int AudioRecipe::sampleCount() const {
    std::size_t n = 0;
    // The clip ends with whichever part ends last, which need not be the last in the list. mix
    // sizes its buffer by this, so a length that differed from renderPart's would make it write
    // past the end.
    for (const RecipePart& p : parts) n = std::max(n, partOffset(p) + static_cast<std::size_t>(partLength(p)));
    return static_cast<int>(n);
}

// Works only from the part and the sample rate and changes no member, which lets renderParts call
// it from several threads at once.
std::vector<float> AudioRecipe::renderPart(const RecipePart& p) const {
    const double rate = sampleRate;
    const int n = partLength(p);
    if (p.type == RecipePartType::Engine) {
        const int cycles = engineCycles(p);
        std::vector<float> out(static_cast<std::size_t>(n));
        float total = 0.0f;
        for (float h : p.harmonics) total += h;
        // The harmonics are divided by their sum so that stacking them does not raise the level: 1
        // and 0.5 are divided by 1.5. When all are 0 the divisor becomes 1, which avoids dividing
        // by zero and leaves just the noise.
        if (total <= 0.0f) total = 1.0f;
        const std::vector<float> grit = Synth::noise(NoiseColor::White, n, p.seed);
        for (int i = 0; i < n; ++i) {
            // Phase counts cycles, not radians. It is taken from the cycle count rather than from
            // the frequency, so it would reach a whole number exactly at i = n, for each harmonic
            // too. The price is a tiny shift in pitch: 28 cycles in 11225 samples is about 55.002
            // Hz, not 55.
            const double phase = static_cast<double>(cycles) * i / n;
            float v = 0.0f;
            for (std::size_t h = 0; h < p.harmonics.size(); ++h)
                v += p.harmonics[h] * Synth::wave(Waveform::Sine, phase * static_cast<double>(h + 1));
            out[static_cast<std::size_t>(i)] = (1.0f - p.noise) * v / total + p.noise * grit[static_cast<std::size_t>(i)];
        }
        Synth::lowPass(out, p.lowPass, sampleRate, true);
        Synth::highPass(out, p.highPass, sampleRate, true);
        for (float& v : out) v *= p.amplitude;
        return out;
    }
    // A silent part only holds the clip open to its length.
    if (p.amplitude == 0.0f) return std::vector<float>(static_cast<std::size_t>(n), 0.0f);
    std::vector<float> out;
    if (p.type == RecipePartType::Noise) {
        out = Synth::noise(p.noiseColor, n, p.seed);
    } else {
        out.resize(static_cast<std::size_t>(n));
        double phase = 0.0;
        for (int i = 0; i < n; ++i) {
            out[static_cast<std::size_t>(i)] = Synth::wave(p.waveform, phase);
            // Runs from 0 at the first sample to 1 at the last; the max avoids dividing by zero
            // when the part is a single sample.
            const double t = static_cast<double>(i) / std::max(1, n - 1);
            double f = p.frequency;
            // Halfway from 200 to 800 Hz the exponential sweep is at 400 and the linear one at
            // 500. The division and the power need frequencies above 0, which the reader enforces
            // for recipes from JSON.
            if (p.type == RecipePartType::Chirp)
                f = p.exponentialSweep ? p.frequency * std::pow(static_cast<double>(p.endFrequency) / p.frequency, t)
                                       : p.frequency + (p.endFrequency - p.frequency) * t;
            // The phase is summed step by step because a chirp's frequency changes: multiplying
            // the current frequency by the time would give the wrong pitch during the sweep. At
            // 440 Hz and 22050 samples a second each step is about 0.02 of a cycle.
            phase += f / rate;
        }
    }
    Synth::lowPass(out, p.lowPass, sampleRate, false);
    Synth::highPass(out, p.highPass, sampleRate, false);
    // The envelope comes after the filters, so they cannot smear its attack and release.
    for (int i = 0; i < n; ++i)
        out[static_cast<std::size_t>(i)] *= p.amplitude * Synth::envelope(p.envelope, static_cast<float>(i / rate), p.duration);
    return out;
}

// A piece of music is a few hundred notes: they are made side by side on every core, then mixed in
// their order, so the clip is the same as made one by one.
std::vector<std::vector<float>> AudioRecipe::renderParts() const {
    // Sized before any thread starts, so the vector never grows while they run and each result
    // goes into its own element without a lock.
    std::vector<std::vector<float>> rendered(parts.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread only, and a thread that finishes
        // early takes the next part, so long and short parts even out.
        for (std::size_t i = next++; i < parts.size(); i = next++) rendered[i] = renderPart(parts[i]);
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // One fewer than the cores, because the calling thread works too: 8 cores and 20 parts give 7
    // helpers. An empty list takes the first branch, so the subtraction cannot wrap below zero.
    const std::size_t helpers = parts.size() < kPartsWorthSharing ? 0 : std::min(cores, parts.size()) - 1;
    std::vector<std::jthread> pool;
    for (std::size_t h = 0; h < helpers; ++h) pool.emplace_back(work);
    work();
    return rendered;
}

std::vector<float> AudioRecipe::mix() const {
    std::vector<float> out(static_cast<std::size_t>(sampleCount()), 0.0f);
    const auto rendered = renderParts();
    // Adding floats in another order can change the last bits of the sum, so the parts are added
    // in list order, not in the order they were finished.
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::size_t offset = partOffset(parts[k]);
        const std::vector<float>& part = rendered[k];
        for (std::size_t i = 0; i < part.size(); ++i) out[offset + i] += part[i];
    }
    // The volume is applied to the sum before clipping, so it can bring a loud mix back into
    // range: two peaks of 0.8 add up to 1.6, and a volume of 0.5 makes that 0.8, unclipped.
    for (float& v : out) v = std::clamp(v * volume, -1.0f, 1.0f);
    return out;
}

std::shared_ptr<AudioClip> AudioRecipe::render() const { return std::make_shared<AudioClip>(mix(), sampleRate); }

}  // namespace engine
