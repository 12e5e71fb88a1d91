/*
 * Turns pointer positions into presses, clicks and scroll drags. poll() compares the mouse and the
 * touches with the previous frame and calls down(), move() and up(); down() records what lay under
 * the pointer in pointers_, and the later calls work from that record. Target and scroll view are
 * fixed at the press, so the release goes to the object that took it, wherever the pointer is by
 * then.
 */
#include "engine/ui/PointerInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Inactive scroll views are passed over, so the walk towards the root can reach an outer one.
Ref<ScrollRect> scrollOf(GameObject& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        for (const auto& s : t->gameObject().getComponents<ScrollRect>())
            if (s->isActiveAndEnabled()) return s;
    }
    return {};
}

void send(GameObject& target, EventTriggerType type) {
    for (const auto& trigger : target.getComponents<EventTrigger>())
        if (trigger->isActiveAndEnabled()) trigger->dispatch(type);
}

bool click(GameObject& target) {
    bool clicked = false;
    for (const auto& trigger : target.getComponents<EventTrigger>()) {
        if (!trigger->isActiveAndEnabled()) continue;
        trigger->dispatch(EventTriggerType::PointerClick);
        clicked = true;
    }
    for (const auto& button : target.getComponents<Button>()) {
        // click() stands first so that it runs even when a trigger has already set clicked; the
        // other way round, || would skip it.
        if (button->isActiveAndEnabled()) clicked = button->click() || clicked;
    }
    return clicked;
}

}  // namespace

Ref<GameObject> PointerInput::handlerOf(GameObject& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        for (const auto& c : go.components()) {
            if (c->destroyed() || !c->isActiveAndEnabled()) continue;
            if (dynamic_cast<Button*>(c.get()) || dynamic_cast<EventTrigger*>(c.get())) return refOf(&go);
        }
    }
    return {};
}

PointerResult PointerInput::down(int id, glm::vec2 screenPoint) {
    PointerResult r;
    r.found = true;
    // A second down for a held pointer reports the target it has and sends nothing; hit stays
    // empty.
    if (auto it = pointers_.find(id); it != pointers_.end()) {
        r.target = it->second.target;
        return r;
    }
    const UiHit h = ui_.hitAt(screenPoint);
    Pointer p;
    p.pressedAt = p.position = screenPoint;
    r.hit = h.object;
    if (GameObject* hit = h.object.get()) {
        // Looked up even when the graphic is locked, so a press there can still scroll.
        p.scroll = scrollOf(*hit);
        // A graphic inside a locked canvas group takes the press and hands it to nobody.
        if (h.interactable) p.target = handlerOf(*hit);
    }
    // Stored before PointerDown goes out, so its handlers already find the pointer down.
    pointers_[id] = p;
    r.target = p.target;
    if (GameObject* target = p.target.get()) send(*target, EventTriggerType::PointerDown);
    return r;
}

void PointerInput::move(int id, glm::vec2 screenPoint) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    glm::vec2 delta = screenPoint - p.position;
    p.position = screenPoint;
    // Pressed at x 100, a move to 104 does nothing; a move to 112 passes the threshold and scrolls
    // by the full 12, so the content catches up with the pointer. Without a scroll view there is
    // no drag, and the press stays eligible for a click at any distance.
    if (!p.dragging && p.scroll && glm::length(screenPoint - p.pressedAt) >= kDragThreshold) {
        p.dragging = true;
        p.eligibleForClick = false;
        delta = screenPoint - p.pressedAt;
    }
    if (!p.dragging) return;
    if (ScrollRect* scroll = p.scroll.get()) scroll->drag(delta);
}

PointerResult PointerInput::up(int id, glm::vec2 screenPoint) {
    PointerResult r;
    r.found = true;
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return r;
    // A copy, because the entry is erased before any handler runs; handlers already find the
    // pointer up.
    const Pointer p = it->second;
    pointers_.erase(it);
    const UiHit h = ui_.hitAt(screenPoint);
    r.hit = h.object;
    r.target = p.target;
    GameObject* target = p.target.get();
    if (!target) return r;
    send(*target, EventTriggerType::PointerUp);
    GameObject* hit = h.object.get();
    // The release may land on another graphic than the press did, as long as handlerOf() leads
    // from it to the same target.
    if (!p.eligibleForClick || !hit || !h.interactable || handlerOf(*hit).get() != target) return r;
    r.clicked = click(*target);
    return r;
}

bool PointerInput::isPressing(const GameObject& target) const {
    for (const auto& [id, p] : pointers_) {
        if (!p.dragging && p.target.get() == &target) return true;
    }
    return false;
}

void PointerInput::poll(const Input& input) {
    const glm::vec2 mouse = input.mouse();
    const bool pressed = input.mouseButtonDown(0), released = input.mouseButtonUp(0);
    if (mouseHeld_ && released) {
        up(kMouse, mouse);
        mouseHeld_ = pressed;  // released and pressed again since the last frame
        if (pressed) down(kMouse, mouse);
    } else if (!mouseHeld_ && pressed) {
        down(kMouse, mouse);
        mouseHeld_ = !released;  // a click within one frame
        if (released) up(kMouse, mouse);
    } else if (mouseHeld_ && !input.mouseButton(0)) {
        // The button is up though this frame reported no release, as after a release, press and
        // release within the previous frame.
        up(kMouse, mouse);
        mouseHeld_ = false;
    } else if (mouseHeld_) {
        move(kMouse, mouse);
    }

    std::map<int, glm::vec2> seen;
    for (const Touch& t : input.activeTouches()) {
        const bool known = touches_.count(t.id) > 0;
        if (t.phase == Touch::Phase::Ended) {
            if (known) up(t.id, t.position);
            // Left out of seen, but up() has removed its pointer, so the isDown() test below keeps
            // it from ending twice.
            continue;
        }
        if (!known) down(t.id, t.position);
        else move(t.id, t.position);
        seen[t.id] = t.position;
    }
    // A touch that is gone ended where it was last seen.
    for (const auto& [id, position] : touches_)
        if (!seen.count(id) && isDown(id)) up(id, position);
    touches_ = std::move(seen);
}

// Sends no PointerUp. touches_ and mouseHeld_ stay, so a finger or button still held only reaches
// move(), which ignores it, and must be lifted before it can press again.
void PointerInput::clear() { pointers_.clear(); }

}  // namespace engine
