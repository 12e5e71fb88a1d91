/*
 * Turns a press on a UI element into walking or looking. PointerDown decides which device made the
 * press and stores it in pointer_; update then reads that device every frame and feeds the
 * controller or the look, and PointerUp clears the press and centres the stick. The release can
 * come from the UI event, from update when the pointer is gone, or from disabling.
 */
#include "kits/fps/FpsTouchStick.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsLook.h"

#include <glm/geometric.hpp>

#include <limits>

namespace kits::fps {

namespace {

constexpr int kMouse = -1;
// A press that came through the UI with no device behind it (the automation console).
constexpr int kNoDevice = -2;

// The rectangle is position then size, so half the size is added: x 100 and width 60 give 130.
// Empty when there is no UI system or no rectangle for the element.
std::optional<glm::vec2> centreOf(const engine::Transform& t) {
    auto* ui = engine::UiSystem::current();
    auto rect = ui ? ui->screenRect(t) : std::nullopt;
    if (!rect) return std::nullopt;
    return glm::vec2((*rect)[0] + (*rect)[2] * 0.5f, (*rect)[1] + (*rect)[3] * 0.5f);
}

}  // namespace

void FpsTouchStick::PointerDown() {
    if (!controller) controller = engine::GameObject::findObjectOfType<FpsController>();
    if (!look) look = engine::GameObject::findObjectOfType<FpsLook>();
    const glm::vec2 centre = centreOf(transform()).value_or(glm::vec2(0.0f));
    pointer_ = kNoDevice;
    if (engine::Input::getMouseButton(0)) {
        pointer_ = kMouse;
    } else {
        // The event doesn't say which finger pressed, so the live touch nearest the element's
        // centre is taken. With no touch at all, pointer_ stays kNoDevice.
        float nearest = std::numeric_limits<float>::max();
        for (const auto& touch : engine::Input::touches()) {
            const float d = glm::length(touch.position - centre);
            if (touch.phase == engine::Touch::Phase::Ended || d >= nearest) continue;
            nearest = d;
            pointer_ = touch.id;
        }
    }
    // Look mode measures movement from here; a value left from an earlier press would make the
    // view jump.
    last_ = pointerPosition().value_or(centre);
}

void FpsTouchStick::PointerUp() {
    pointer_.reset();
    if (mode == TouchStickMode::Move && controller) controller->setMove(glm::vec2(0.0f));
    if (knob) knob->anchoredPosition = glm::vec2(0.0f);
}

void FpsTouchStick::onDisable() {
    // A disabled stick gets no more updates, so a held direction would otherwise keep the player
    // walking.
    if (pointer_) PointerUp();
}

std::optional<glm::vec2> FpsTouchStick::pointerPosition() const {
    if (!pointer_ || *pointer_ == kNoDevice) return std::nullopt;
    if (*pointer_ == kMouse) {
        if (!engine::Input::getMouseButton(0)) return std::nullopt;
        return engine::Input::mousePosition();
    }
    for (const auto& touch : engine::Input::touches())
        if (touch.id == *pointer_ && touch.phase != engine::Touch::Phase::Ended) return touch.position;
    return std::nullopt;
}

void FpsTouchStick::update() {
    // A press without a device has no position to follow; it lasts until PointerUp.
    if (!pointer_ || *pointer_ == kNoDevice) return;
    const auto at = pointerPosition();
    if (!at) {
        // The finger lifted or the button was released without a UI event reaching the stick.
        PointerUp();
        return;
    }
    if (mode == TouchStickMode::Look) {
        const glm::vec2 moved = *at - last_;
        last_ = *at;
        if (look) look->addLook(glm::vec2(moved.x, -moved.y) * look->sensitivity);
        return;
    }
    const auto centre = centreOf(transform());
    if (!centre) return;
    auto canvas = getComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Screen y grows downwards, the stick's forward is up.
    glm::vec2 offset = (*at - *centre) / (radius * scale);
    offset.y = -offset.y;
    // Limits the offset to full deflection but keeps its direction. With radius 80 and scale 2, a
    // pointer 80 pixels right gives 0.5 and a knob at 40; 240 pixels gives 1.5, cut to 1 and a
    // knob at 80.
    if (glm::length(offset) > 1.0f) offset = glm::normalize(offset);
    if (controller) controller->setMove(offset);
    if (knob) knob->anchoredPosition = offset * radius;
}

}  // namespace kits::fps
