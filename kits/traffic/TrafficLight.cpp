/*
 * Derives every signal from one running clock and paints the lamps to match. signalFor works from
 * the clock, the two durations and the order of the arms, so a caller asking about an arm and the
 * lamp of that arm agree. showSignals puts its answers on the lamps after setup, after restartWith
 * and on each fixed step; arms and lamps are paired by index.
 */
#include "kits/traffic/TrafficLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "kits/traffic/TrafficPaint.h"

#include <algorithm>
#include <cmath>

namespace kits::traffic {
namespace {

engine::Ref<engine::Material> lampPaint(Signal s) {
    switch (s) {
        case Signal::Green: return TrafficPaint::get("LampGreen", {0.1f, 0.9f, 0.2f, 1});
        case Signal::Amber: return TrafficPaint::get("LampAmber", {1.0f, 0.7f, 0.05f, 1});
        case Signal::Red: break;
    }
    return TrafficPaint::get("LampRed", {0.95f, 0.1f, 0.05f, 1});
}

}  // namespace

void TrafficLight::setup(std::vector<int> arms, std::vector<engine::Ref<engine::GameObject>> lamps) {
    arms_ = std::move(arms);
    lamps_ = std::move(lamps);
    clock_ = 0.0f;
    // shown_ says nothing yet about these lamps, so the next pass must not skip any of them on its
    // account.
    allShown_ = false;
    showSignals();
}

Signal TrafficLight::signalFor(int arm) const {
    const auto it = std::find(arms_.begin(), arms_.end(), arm);
    if (it == arms_.end()) return Signal::Green;
    if (arms_.size() == 1) return Signal::Green;
    const float phase = std::max(greenSeconds, 0.0f) + std::max(amberSeconds, 0.0f);
    if (phase <= 0.0f) return Signal::Green;
    const float cycle = phase * static_cast<float>(arms_.size());
    const float t = std::fmod(clock_, cycle);
    // With three arms, 10 s of green and 3 s of amber, a phase lasts 13 s and the cycle 39 s. At
    // clock 50, t is 11 and current is 0: the first arm is past its 10 s of green, so it shows
    // amber and the others red.
    const auto current = static_cast<std::size_t>(t / phase);
    if (current != static_cast<std::size_t>(it - arms_.begin())) return Signal::Red;
    return t - static_cast<float>(current) * phase < greenSeconds ? Signal::Green : Signal::Amber;
}

void TrafficLight::restartWith(int arm) {
    const auto it = std::find(arms_.begin(), arms_.end(), arm);
    const float phase = std::max(greenSeconds, 0.0f) + std::max(amberSeconds, 0.0f);
    clock_ = it == arms_.end() ? 0.0f : static_cast<float>(it - arms_.begin()) * phase;
    showSignals();
}

void TrafficLight::fixedUpdate() {
    clock_ += engine::Time::deltaTime();
    showSignals();
}

void TrafficLight::showSignals() {
    const std::size_t count = std::min(lamps_.size(), arms_.size());
    shown_.resize(count);
    bool allShown = true;
    for (std::size_t i = 0; i < count; ++i) {
        const Signal signal = signalFor(arms_[i]);
        if (allShown_ && shown_[i] == signal) continue;
        if (!lamps_[i]) continue;
        auto renderer = lamps_[i]->getComponent<engine::MeshRenderer>();
        if (!renderer) {
            // Keeps allShown_ false, so the lamp is tried again on the next step and gets its
            // colour once it has a renderer.
            allShown = false;
            continue;
        }
        auto paint = lampPaint(signal);
        if (renderer->materials.empty() || renderer->material().get() != paint.get()) renderer->materials = {paint};
        shown_[i] = signal;
    }
    allShown_ = allShown;
}

}  // namespace kits::traffic
