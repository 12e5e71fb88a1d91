/*
 * Duplicates the renderer's material once at start, then moves the duplicate's texture offset on
 * by speed times the fixed step. The running offset is kept in curX and curY, which start must
 * seed before the first step. While material_ is null, fixedUpdate does nothing.
 */
#include "game/scenery/Animatedwater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

const std::string kMainTexture = "_MainTex";

// Copies field by field, so a Material field not listed here keeps its default in the copy.
std::shared_ptr<engine::Material> copyOf(const engine::Material& m) {
    auto copy = std::make_shared<engine::Material>();
    copy->name = m.name;
    copy->color = m.color;
    copy->mainTexture = m.mainTexture;
    copy->shader = m.shader;
    copy->textureOffsets = m.textureOffsets;
    copy->mainTextureScale = m.mainTextureScale;
    return copy;
}

}  // namespace

void Animatedwater::start() {
    auto renderer = getComponent<engine::MeshRenderer>();
    const engine::Material* shared = renderer ? renderer->material().get() : nullptr;
    if (!shared) {
        engine::logError("Animatedwater at {}: no mesh renderer with a material, the water stays still", describe());
        return;
    }
    material_ = copyOf(*shared);
    // The renderer and material_ share this one copy, so later offset writes reach what is drawn.
    renderer->materials.front() = material_;
    const glm::vec2 offset = material_->getTextureOffset(kMainTexture);
    curX = offset.x;
    curY = offset.y;
}

void Animatedwater::fixedUpdate() {
    if (!material_) return;
    const float step = engine::Time::fixedDeltaTime();
    curX += step * speedX;
    curY += step * speedY;
    material_->setTextureOffset(kMainTexture, {curX, curY});
}

}  // namespace game
