/*
 * Computes waveforms, envelope levels and noise from their arguments alone, and filters sample
 * buffers in place. Nothing is kept between calls. highPass() is built on lowPass(), which takes
 * its strength from smoothing().
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine {
namespace {

// The share of the gap to the input that the filter closes with each sample: a cutoff of 1000 at
// 48000 samples a second gives about 0.116.
float smoothing(float cutoff, int sampleRate) {
    const float rc = 1.0f / (2.0f * std::numbers::pi_v<float> * cutoff);
    const float dt = 1.0f / static_cast<float>(sampleRate);
    return dt / (rc + dt);
}

void normalise(std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // Silence and an empty buffer have no peak to divide by.
    if (peak <= 0.0f) return;
    for (float& v : s) v /= peak;
}

}  // namespace

float Synth::wave(Waveform w, double phase) {
    // floor brings negative phases into range too: -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (w) {
    case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Waveform::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Waveform::Triangle: return static_cast<float>(1.0 - 4.0 * std::abs(p - 0.5));
    }
    return 0.0f;
}

float Synth::envelope(const Envelope& e, float t, float duration) {
    if (t < 0.0f || t > duration) return 0.0f;
    float level = e.sustain;
    // A stage of length 0 never reaches its division, since t is already past it. With attack and
    // decay of 0.1 and sustain 0.5, t = 0.15 gives 0.75.
    if (t < e.attack) level = t / e.attack;
    else if (t < e.attack + e.decay) level = 1.0f - (1.0f - e.sustain) * (t - e.attack) / e.decay;
    const float untilEnd = duration - t;
    // Multiplies whatever level was reached, so a sound too short to finish its attack still fades
    // to 0.
    if (e.release > 0.0f && untilEnd < e.release) level *= untilEnd / e.release;
    return level;
}

std::vector<float> Synth::noise(NoiseColor color, int count, unsigned seed) {
    std::minstd_rand random(seed == 0 ? 1u : seed);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    std::vector<float> out(static_cast<std::size_t>(std::max(count, 0)));
    // Pink: three leaky integrators of white noise, which tilt the spectrum by about 3 dB an octave.
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
    for (float& v : out) {
        const float w = white(random);
        if (color == NoiseColor::White) {
            v = w;
            continue;
        }
        b0 = 0.99765f * b0 + w * 0.0990460f;
        b1 = 0.96300f * b1 + w * 0.2965164f;
        b2 = 0.57000f * b2 + w * 1.0526913f;
        v = b0 + b1 + b2 + w * 0.1848f;
    }
    normalise(out);
    return out;
}

void Synth::lowPass(std::vector<float>& samples, float cutoff, int sampleRate, bool circular) {
    if (cutoff <= 0.0f || samples.empty()) return;
    const float a = smoothing(cutoff, sampleRate);
    float y = 0.0f;
    // This round only brings y to the state at the buffer's end; its output is thrown away.
    if (circular)
        for (float x : samples) y += a * (x - y);
    for (float& x : samples) {
        y += a * (x - y);
        x = y;
    }
}

void Synth::highPass(std::vector<float>& samples, float cutoff, int sampleRate, bool circular) {
    // Without this return a cutoff of 0 would give silence: lowPass() would leave the copy
    // unchanged and the subtraction would cancel every sample.
    if (cutoff <= 0.0f || samples.empty()) return;
    // The high part is what a low pass at the same cutoff takes away.
    std::vector<float> low = samples;
    lowPass(low, cutoff, sampleRate, circular);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] -= low[i];
}

}  // namespace engine
