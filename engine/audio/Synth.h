#pragma once
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle };
enum class NoiseColor { White, Pink };

// Attack, decay and release in seconds; sustain is the level held between decay and release.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.005f;
};

// The building blocks the recipes are rendered from.
class Synth {
public:
    // One cycle of the waveform at `phase` cycles (only the fraction counts), in -1..1.
    static float wave(Waveform w, double phase);
    // The envelope's level at `t` seconds into a sound `duration` seconds long.
    static float envelope(const Envelope& e, float t, float duration);
    // `count` samples of noise with peaks of 1, the same for the same seed.
    static std::vector<float> noise(NoiseColor color, int count, unsigned seed);
    // One-pole filters; a cutoff of 0 leaves the samples as they are. A circular pass starts from
    // the state the buffer ends in, so a loop stays seamless.
    static void lowPass(std::vector<float>& samples, float cutoff, int sampleRate, bool circular);
    static void highPass(std::vector<float>& samples, float cutoff, int sampleRate, bool circular);
};

}  // namespace engine
