/*
 * Pulses the opacity of a UI image or a mesh by moving one value up and down between two limits.
 * The glow routine steps the value and apply writes it as the alpha of the set colour.
 */
#include "game/gameplay/UiPanelHighLighter.h"

#include "engine/core/GameObject.h"

namespace game {
namespace {

constexpr float kStep = 0.01f;
constexpr float kStepSeconds = 0.01f;
// Steps of 0.01 drift in floating point; half a step decides when an end is reached, so the
// default pulse turns after exactly 70 steps.
constexpr float kReachTolerance = kStep / 2.0f;

}  // namespace

// A mesh renderer takes precedence: once sprite is set, apply no longer colours the image.
void UiPanelHighLighter::onEnable() {
    if (auto image = getComponent<engine::Image>()) img = image;
    if (auto renderer = getComponent<engine::MeshRenderer>()) {
        sr = renderer;
        sprite = true;
        takeOwnMaterial();
    }
    startRoutine(glow());
}

engine::Routine UiPanelHighLighter::glow() {
    bool up = true;
    for (;;) {
        // The direction is settled before the step. With a maximum of 0.8, a value drifted to
        // 0.7999 passes 0.795 and turns.
        if (value >= glowMaxValue - kReachTolerance) up = false;
        else if (value <= glowMinValue + kReachTolerance) up = true;
        value += up ? kStep : -kStep;
        apply();
        co_await engine::WaitForSeconds(kStepSeconds);
    }
}

void UiPanelHighLighter::apply() {
    const engine::Color shown{color.r, color.g, color.b, value};
    if (sprite) {
        if (ownMaterial_) ownMaterial_->color = shown;
        return;
    }
    if (img) img->color = shown;
}

// Colouring a shared material would tint its other users too, so the first slot gets a private
// copy, made once and kept. It uses the transparent shader so that alpha shows.
void UiPanelHighLighter::takeOwnMaterial() {
    if (ownMaterial_) return;
    ownMaterial_ = std::make_shared<engine::Material>();
    if (auto original = sr->material()) {
        ownMaterial_->name = original->name;
        ownMaterial_->mainTexture = original->mainTexture;
        ownMaterial_->textureOffsets = original->textureOffsets;
    }
    ownMaterial_->shader = engine::ShaderKind::Transparent;
    if (sr->materials.empty()) sr->materials.emplace_back(ownMaterial_);
    else sr->materials.front() = ownMaterial_;
}

}  // namespace game
