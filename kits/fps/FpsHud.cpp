/*
 * Switches the HUD between its usable and plain looks and times the hit marker, calling setActive
 * only on objects whose own active flag differs.
 */
#include "kits/fps/FpsHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace kits::fps {

namespace {
void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object && object->activeSelf() != on) object->setActive(on);
}
}  // namespace

void FpsHud::showUsable(const std::string& info) {
    usable_ = true;
    show(useButton, true);
    show(crosshairUsable, true);
    // With no usable crosshair assigned, the plain one stays visible.
    show(crosshair, !crosshairUsable);
    if (!hitPointInfoText) return;
    if (!info.empty()) hitPointInfoText->text = info;
    show(hitPointInfoText->gameObjectRef(), !info.empty());
}

void FpsHud::showPlain() {
    usable_ = false;
    show(useButton, false);
    show(crosshairUsable, false);
    show(crosshair, true);
    if (!hitPointInfoText) return;
    hitPointInfoText->text = " ";
    show(hitPointInfoText->gameObjectRef(), false);
}

void FpsHud::showHit() {
    // A new hit restarts the countdown rather than adding to it.
    hitLeft_ = hitMarkerTime;
    show(hitMarker, true);
}

void FpsHud::update() {
    // An expired countdown returns here, so the marker is hidden once, not every frame.
    if (hitLeft_ <= 0.0f) return;
    hitLeft_ -= engine::Time::deltaTime();
    if (hitLeft_ <= 0.0f) show(hitMarker, false);
}

}  // namespace kits::fps
