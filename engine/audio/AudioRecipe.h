#pragma once
#include "engine/audio/Synth.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

enum class RecipePartType { Tone, Chirp, Noise, Engine };

// One layer of a recipe, placed at `start` seconds into the sound.
struct RecipePart {
    RecipePartType type = RecipePartType::Tone;
    float start = 0.0f;
    float duration = 0.2f;
    float amplitude = 1.0f;
    Waveform waveform = Waveform::Sine;
    // Tone: its pitch; chirp: where the sweep begins; engine: the base pitch of the loop.
    float frequency = 440.0f;
    // Chirp: where the sweep ends, and whether it sweeps evenly in octaves rather than in hertz.
    float endFrequency = 440.0f;
    bool exponentialSweep = false;
    NoiseColor noiseColor = NoiseColor::White;
    unsigned seed = 1;
    // Engine: the amplitude of harmonic 1, 2, 3 … of the base pitch, and how much noise rides on it.
    std::vector<float> harmonics{1.0f};
    float noise = 0.0f;
    // One-pole filter cutoffs in hertz, 0 = off.
    float lowPass = 0.0f;
    float highPass = 0.0f;
    Envelope envelope;
};

// A synthesis recipe (assets/audio/<name>.json, the format is in assets/audio/README.md): parts
// layered and placed in time, mixed, scaled by `volume` and clipped to -1..1.
class AudioRecipe {
public:
    int sampleRate = 22050;
    float volume = 1.0f;
    std::vector<RecipePart> parts;

    // Null when the recipe has errors, each logged with the file and the JSON pointer.
    static std::optional<AudioRecipe> fromJson(const nlohmann::json& doc, const std::string& file);
    // The clip made now.
    std::shared_ptr<AudioClip> render() const;
    // The mixed samples, and how many there are without making them.
    std::vector<float> mix() const;
    int sampleCount() const;

private:
    // An engine part lasts a whole number of cycles of its base pitch, so it loops without a seam.
    int partLength(const RecipePart& part) const;
    std::size_t partOffset(const RecipePart& part) const;
    // Samples of one part on its own.
    std::vector<float> renderPart(const RecipePart& part) const;
    // Every part's samples, in the order of the parts.
    std::vector<std::vector<float>> renderParts() const;
};

}  // namespace engine
