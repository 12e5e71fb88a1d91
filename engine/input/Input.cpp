/*
 * Collects key, pointer, touch and axis events as they arrive and turns them into per-frame state.
 * The set and add methods record events; beginFrame then publishes presses, releases and mouse
 * motion for one frame and moves the axes toward their targets. The static getters read the
 * current engine's instance. Mouse buttons share the key table under names such as "mouse 0", so
 * they follow the same rules as keys.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kAxisSpeed = 3.0f;  // units per second toward the target and back to rest

// Two alternative keys for each direction of an axis; either one is enough.
struct AxisKeys {
    const char* axis;
    const char* negative[2];
    const char* positive[2];
};
constexpr AxisKeys kAxisKeys[] = {
    {"Horizontal", {"left", "a"}, {"right", "d"}},
    {"Vertical", {"down", "s"}, {"up", "w"}},
};

std::string mouseKey(int button) { return "mouse " + std::to_string(button); }

}  // namespace

float Input::getAxis(std::string_view name) { return Engine::current().input().axis(name); }
// Skips the smoothing: a set target comes back at once, otherwise the keys give -1, 0 or 1.
float Input::getAxisRaw(std::string_view name) {
    const Input& in = Engine::current().input();
    auto it = in.axes_.find(name);
    if (it != in.axes_.end() && it->second.target) return *it->second.target;
    return in.keyTarget(name);
}
// "Jump" is the one button name that is translated; any other is looked up as a key name.
bool Input::getButton(std::string_view name) { return Engine::current().input().key(name == "Jump" ? "space" : name); }
bool Input::getButtonDown(std::string_view name) {
    return Engine::current().input().keyDown(name == "Jump" ? "space" : name);
}
bool Input::getButtonUp(std::string_view name) { return Engine::current().input().keyUp(name == "Jump" ? "space" : name); }
bool Input::getKey(std::string_view k) { return Engine::current().input().key(k); }
bool Input::getKeyDown(std::string_view k) { return Engine::current().input().keyDown(k); }
bool Input::getKeyUp(std::string_view k) { return Engine::current().input().keyUp(k); }
bool Input::getMouseButton(int b) { return Engine::current().input().mouseButton(b); }
bool Input::getMouseButtonDown(int b) { return Engine::current().input().mouseButtonDown(b); }
bool Input::getMouseButtonUp(int b) { return Engine::current().input().mouseButtonUp(b); }
glm::vec2 Input::mousePosition() { return Engine::current().input().mouse(); }
glm::vec2 Input::mouseDelta() { return Engine::current().input().mouseMoved(); }
void Input::setPointerCaptured(bool captured) { Engine::current().input().captured_ = captured; }
bool Input::pointerCaptured() { return Engine::current().input().captureWanted(); }
std::vector<Touch> Input::touches() { return Engine::current().input().activeTouches(); }
std::optional<glm::quat> Input::gyroAttitude() { return Engine::current().input().gyro(); }

// Adds the key on its first event. Queries go through findKey instead, so asking for an unknown
// key adds nothing.
Input::KeyState& Input::keyState(std::string_view k) {
    auto it = keys_.find(k);
    if (it == keys_.end()) it = keys_.emplace(std::string(k), KeyState{}).first;
    return it->second;
}

const Input::KeyState* Input::findKey(std::string_view k) const {
    auto it = keys_.find(k);
    return it == keys_.end() ? nullptr : &it->second;
}

void Input::setKey(std::string_view k, bool down) {
    KeyState& s = keyState(k);
    // Repeated reports of the same state are dropped, so a key that auto-repeats while held counts
    // as one press.
    if (down == s.held) return;
    s.held = down;
    // Both flags can be set between two frames, so a quick tap shows as down and up in the same
    // frame and is not lost.
    if (down) s.pressedSinceFrame = true;
    else s.releasedSinceFrame = true;
}

// A target overrides the keys for this axis until nullopt gives it back to them.
void Input::setAxisTarget(std::string_view name, std::optional<float> target) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), AxisState{}).first;
    it->second.target = target ? std::optional<float>(std::clamp(*target, -1.0f, 1.0f)) : std::nullopt;
}

void Input::setMouseButton(int button, bool down) { setKey(mouseKey(button), down); }

void Input::setMousePosition(glm::vec2 p) { mouse_ = p; }
// Adds up, since several motion events may arrive before the next frame.
void Input::addMouseMotion(glm::vec2 pixels) { mouseMotion_ += pixels; }

// A touch is matched by id. An unknown id that goes up is ignored; a known one stays listed as
// Ended until beginFrame removes it.
void Input::setTouch(int id, glm::vec2 position, bool down) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
    if (down) {
        if (it == touches_.end()) touches_.push_back({id, position, Touch::Phase::Began});
        else {
            it->phase = it->position == position ? Touch::Phase::Stationary : Touch::Phase::Moved;
            it->position = position;
        }
    } else if (it != touches_.end()) {
        it->position = position;
        it->phase = Touch::Phase::Ended;
    }
}

void Input::setGyroAttitude(std::optional<glm::quat> attitude) { gyro_ = attitude; }

// Opposite keys cancel out. Both positive keys give 2, clamped to 1; with one negative key as well
// the sum is 2 - 1 = 1. An axis that is not in the table reads 0.
float Input::keyTarget(std::string_view axis) const {
    for (const auto& a : kAxisKeys) {
        if (axis != a.axis) continue;
        float t = 0.0f;
        for (const char* k : a.positive)
            if (key(k)) t += 1.0f;
        for (const char* k : a.negative)
            if (key(k)) t -= 1.0f;
        return std::clamp(t, -1.0f, 1.0f);
    }
    return 0.0f;
}

// Keys are published before the axes move, because keyTarget reads the new state: even a tap
// shorter than a frame pushes its axis for one step.
void Input::beginFrame(std::uint64_t, float dt) {
    mouseDelta_ = mouseMotion_;
    mouseMotion_ = glm::vec2(0.0f);
    for (auto& [name, s] : keys_) {
        s.down = s.pressedSinceFrame;
        s.up = s.releasedSinceFrame;
        s.pressedSinceFrame = false;
        s.releasedSinceFrame = false;
    }
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                   touches_.end());
    // Creates the key-driven axes if they are absent, as the loop below moves only axes that have
    // an entry.
    for (const auto& a : kAxisKeys) axes_.try_emplace(a.axis);
    const float step = kAxisSpeed * dt;
    for (auto& [name, s] : axes_) {
        float target = s.target ? *s.target : keyTarget(name);
        // Reversing snaps through zero, as the keys of a pad would.
        if (target != 0.0f && s.value != 0.0f && std::signbit(target) != std::signbit(s.value)) s.value = 0.0f;
        // At dt = 0.1 the step is 0.3, so a held key gives 0.3, 0.6, 0.9, then exactly 1. Landing
        // on the target when it is within a step prevents overshoot and jitter. Reversing from 0.9
        // toward -1 gives -0.3 in the same frame, after the snap to zero.
        if (std::fabs(target - s.value) <= step) s.value = target;
        else s.value += target > s.value ? step : -step;
    }
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.value;
}

// `down` is included so that a key pressed and released between two frames still reads as pressed
// for one frame.
bool Input::key(std::string_view k) const {
    const KeyState* s = findKey(k);
    return s && (s->held || s->down);
}
bool Input::keyDown(std::string_view k) const {
    const KeyState* s = findKey(k);
    return s && s->down;
}
bool Input::keyUp(std::string_view k) const {
    const KeyState* s = findKey(k);
    return s && s->up;
}
bool Input::mouseButton(int b) const { return key(mouseKey(b)); }
bool Input::mouseButtonDown(int b) const { return keyDown(mouseKey(b)); }
bool Input::mouseButtonUp(int b) const { return keyUp(mouseKey(b)); }

}  // namespace engine
