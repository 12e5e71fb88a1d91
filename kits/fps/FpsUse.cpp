/*
 * Finds the usable object in front of the camera each frame and acts on it when the use control is
 * pressed and released. update casts the ray and gives the result to setAimed, which keeps the
 * outline, the HUD and the aimed references in step. UsePress and UseRelease compare against that
 * stored aim and cast no ray themselves, so they act on what the last update saw.
 */
#include "kits/fps/FpsUse.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/OutlineHighlight.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsHud.h"

#include <nlohmann/json.hpp>

namespace kits::fps {

namespace {

engine::Ref<engine::OutlineHighlight> outlineOf(const engine::Ref<engine::GameObject>& object) {
    if (!object) return {};
    return object->getComponentInParent<engine::OutlineHighlight>();
}

void highlight(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto outline = outlineOf(object)) outline->setHighlighted(on);
}

}  // namespace

void FpsUse::start() {
    if (!hud) hud = engine::GameObject::findObjectOfType<FpsHud>(true);
}

void FpsUse::update() { aim(); }

// A player on layer 8 has bit 8 cleared from useMask for this cast; the field itself isn't
// changed.
void FpsUse::aim() {
    // The player's own capsule is around the camera: its layer is never looked at.
    const int mask = playerObj ? useMask & ~(1 << playerObj->layer) : useMask;
    engine::RaycastHit hit;
    const bool found = engine::Physics::raycast(transform().position(), transform().forward(), hit, reach, mask,
                                                engine::QueryTriggerInteraction::Ignore);
    const bool usable = found && hit.gameObject && hit.gameObject->compareTag("Usable");
    setAimed(usable ? hit.collider : engine::Ref<engine::Collider>{});
}

void FpsUse::setAimed(const engine::Ref<engine::Collider>& collider) {
    // A collider destroyed under the ray reads as empty, so whether one was aimed at is kept apart.
    if (collider != aimedCollider_ || aiming_ != bool(collider)) {
        // The old outline goes off before the new one comes on: two colliders may share an outline
        // on a common parent, and the reverse order would leave it dark.
        highlight(aimed_, false);
        aiming_ = bool(collider);
        aimedCollider_ = collider;
        aimed_ = collider ? collider->gameObjectRef() : engine::Ref<engine::GameObject>{};
        const auto& outlines = FpsHooks::current().outlines;
        // With no outlines hook, every aimed object lights up; otherwise the hook decides for
        // each.
        if (aimed_ && (!outlines || outlines(*aimed_))) highlight(aimed_, true);
        if (!aimed_ && hud) hud->showPlain();
    }
    if (!aimed_ || !hud) return;
    const auto& info = FpsHooks::current().aimInfo;
    // Runs every frame, not just on a change of aim, so the text can follow the object's state.
    hud->showUsable(info ? info(*aimed_) : std::string());
}

void FpsUse::UsePress() {
    pressing_ = true;
    pressed_ = aimedCollider_;
}

void FpsUse::UseRelease() {
    // Only the two moments are compared: looking away and back before the release still counts,
    // while a release on another collider does nothing.
    const bool same = pressing_ && pressed_ && pressed_ == aimedCollider_;
    pressing_ = false;
    pressed_ = {};
    if (same) activate(*aimed_);
}

void FpsUse::Use() {
    UsePress();
    UseRelease();
}

void FpsUse::activate(engine::GameObject& target) {
    // A message handler may destroy the target. This reference then reads as empty, and the
    // remaining steps are skipped.
    const engine::Ref<engine::GameObject> keep = target.self();
    const nlohmann::json player = playerObj ? nlohmann::json{{"ref", playerObj->path()}} : nlohmann::json();
    target.sendMessageUpwards("PickUpItem", player);
    if (keep) keep->sendMessageUpwards("ActivateObject");
    if (!keep) return;
    if (auto& hook = FpsHooks::current().used) hook(*keep);
}

// Dropping the press as well keeps a release after re-enabling from completing an old one.
void FpsUse::onDisable() {
    highlight(aimed_, false);
    aimedCollider_ = {};
    aimed_ = {};
    aiming_ = false;
    pressing_ = false;
    pressed_ = {};
    if (hud) hud->showPlain();
}

}  // namespace kits::fps
