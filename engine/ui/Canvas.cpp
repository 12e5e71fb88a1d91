/*
 * Fits a root canvas to the screen: scaleFactor() works out screen pixels per canvas unit, and
 * place() sizes, centres and scales the transform with it. Nested canvases are left alone by
 * place(). Enabling registers the canvas with the UiSystem and rebuilds its layout; awake() adds
 * the RectTransform that place() writes to.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutRole.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::scaleFactor() const {
    const glm::vec2 screen = UiSystem::currentScreenSize();
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // The smaller ratio, so the whole reference area fits on the screen.
    if (expand) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms weighs doubling and halving alike: ratios of 2 and 0.5 at a match of 0.5
    // give 1, not 1.25.
    return std::exp2(glm::mix(byWidth, byHeight, glm::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (LayoutRole::first(t->gameObject(), LayoutRole::kCanvas)) return false;
    }
    return true;
}

void Canvas::place() {
    if (!isRootCanvas()) return;
    RectTransform* rt = RectTransform::of(gameObject());
    if (!rt) return;
    const float s = scaleFactor();
    const glm::vec2 screen = UiSystem::currentScreenSize();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0.0f, 0.0f};
    // Canvas units, not pixels: a 1920 x 1080 screen at scale 2 gives 960 x 540, which the local
    // scale brings back to full size.
    rt->sizeDelta = screen / s;
    Transform& t = transform();
    const glm::vec3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    if (t.position() != centre) t.setPosition(centre);
    const glm::vec3 scale(s, s, 1.0f);
    if (t.localScale() != scale) t.setLocalScale(scale);
}

void Canvas::awake() {
    if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

void Canvas::onEnable() {
    if (UiSystem* ui = UiSystem::current()) ui->addCanvas(*this);
    else UiSystem::reportMissing();
    LayoutRebuilder::rebuild(transform());
}

void Canvas::onDisable() {
    if (UiSystem* ui = UiSystem::current()) ui->removeCanvas(*this);
}

}  // namespace engine
