/*
 * Translates each SDL event at once into calls on the input. What has to outlast an event is kept
 * here: the last state of each controller and the touch id of each finger. A change to a
 * controller's sticks, triggers or d-pad is stored in its record first, then the axis targets are
 * computed again over all controllers, so one pad's event does not wipe out another's deflection.
 * Keys and the other mapped buttons go straight through by name.
 */
#include "engine/platform/SdlInputMapper.h"

#include "engine/input/Input.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.2f;

struct NamedKey {
    SDL_Keycode code;
    const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {SDLK_SPACE, "space"},         {SDLK_RETURN, "return"},      {SDLK_ESCAPE, "escape"},
    {SDLK_BACKSPACE, "backspace"}, {SDLK_TAB, "tab"},            {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},           {SDLK_LEFT, "left"},          {SDLK_RIGHT, "right"},
    {SDLK_PAGEUP, "page up"},      {SDLK_PAGEDOWN, "page down"}, {SDLK_HOME, "home"},
    {SDLK_END, "end"},             {SDLK_INSERT, "insert"},      {SDLK_DELETE, "delete"},
    {SDLK_LSHIFT, "left shift"},   {SDLK_RSHIFT, "right shift"}, {SDLK_LCTRL, "left ctrl"},
    {SDLK_RCTRL, "right ctrl"},    {SDLK_LALT, "left alt"},      {SDLK_RALT, "right alt"},
    {SDLK_KP_ENTER, "enter"},      {SDLK_MINUS, "-"},            {SDLK_EQUALS, "="},
    {SDLK_COMMA, ","},             {SDLK_PERIOD, "."},           {SDLK_SLASH, "/"},
};

// A stick's reading past the dead zone, rescaled so the edge of the zone reads 0.
float stick(float v) {
    const float a = std::fabs(v);
    // Without the rescaling below, the value would jump from 0 to 0.2 at the edge of the zone. A
    // reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, -0.6 gives -0.5, and full deflection still
    // reaches 1.
    if (a < kStickDeadZone) return 0.0f;
    return std::copysign((a - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

// The raw range is lopsided: -32768 divides to slightly below -1, which the clamp cuts off.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Both directions held at once cancel to 0, which applyPadAxes() treats like a d-pad at rest.
float dpad(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

// The names are spelled as keyName() spells them, so a button and the matching keyboard key drive
// the same input key. Null means the button has no key.
const char* padButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "space";
        // On foot: use, drop or throw, next weapon.
        case SDL_CONTROLLER_BUTTON_X: return "e";
        case SDL_CONTROLLER_BUTTON_B: return "g";
        case SDL_CONTROLLER_BUTTON_Y: return "q";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "left shift";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "right shift";
        case SDL_CONTROLLER_BUTTON_START: return "escape";
        // On the standing bike: get off.
        case SDL_CONTROLLER_BUTTON_BACK: return "f";
        default: return nullptr;
    }
}

// SDL numbers the middle button before the right one; here the right button is 1 and the middle
// one 2. -1 makes handle() drop the event.
int mouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// The strongest deflection over all controllers; none deflected gives the axis back to the keys.
std::optional<float> strongest(float a, std::optional<float> b) {
    if (a == 0.0f) return b;
    // The sign is kept and only the size compared: folding in 0.3 and then -0.8 gives -0.8. At
    // equal size the value already found stays.
    if (!b || std::fabs(a) > std::fabs(*b)) return a;
    return b;
}

}  // namespace

std::string SdlInputMapper::keyName(int code) {
    // SDL's keycodes for letters and digits are their ASCII codes, so the cast yields the name
    // itself.
    if (code >= SDLK_a && code <= SDLK_z) return std::string(1, static_cast<char>(code));
    if (code >= SDLK_0 && code <= SDLK_9) return std::string(1, static_cast<char>(code));
    if (code >= SDLK_F1 && code <= SDLK_F12) return fmt::format("f{}", code - SDLK_F1 + 1);
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return fmt::format("[{}]", code - SDLK_KP_1 + 1);
    // SDL places keypad 0 after keypad 9, so the range above cannot cover it.
    if (code == SDLK_KP_0) return "[0]";
    for (const auto& k : kNamedKeys)
        if (k.code == code) return k.name;
    return {};
}

void SdlInputMapper::handle(const SDL_Event& e, Input& input, glm::ivec2 windowSize) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(e, input); break;
        case SDL_MOUSEMOTION:
            // SDL can also report a finger as a mouse. Those events are skipped, since the finger
            // events already bring the same contact in as a touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.setMousePosition({e.motion.x, e.motion.y});
            input.addMouseMotion({e.motion.xrel, e.motion.yrel});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int b = mouseButtonIndex(e.button.button);
            if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) break;
            input.setMousePosition({e.button.x, e.button.y});
            input.setMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(e, input, windowSize); break;
        case SDL_CONTROLLERAXISMOTION: handlePadAxis(e, input); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: handlePadButton(e, input); break;
        default: break;
    }
}

void SdlInputMapper::handleKey(const SDL_Event& e, Input& input) {
    // A held key sends repeated down events; only the first one is a press.
    if (e.key.repeat) return;
    const std::string name = keyName(e.key.keysym.sym);
    if (!name.empty()) input.setKey(name, e.type == SDL_KEYDOWN);
}

int SdlInputMapper::touchId(std::int64_t fingerId) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    return -1;
}

void SdlInputMapper::handleFinger(const SDL_Event& e, Input& input, glm::ivec2 windowSize) {
    // Finger positions are fractions of the window: 0.5 across a window 800 wide becomes 400.
    const glm::vec2 pos{e.tfinger.x * static_cast<float>(windowSize.x), e.tfinger.y * static_cast<float>(windowSize.y)};
    int id = touchId(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN && id < 0) {
        // The lowest id neither held by a finger nor still ending in this frame's touch list.
        const auto& listed = input.activeTouches();
        auto taken = [&](int candidate) {
            for (const auto& [finger, used] : fingers_)
                if (used == candidate) return true;
            return std::any_of(listed.begin(), listed.end(), [&](const Touch& t) { return t.id == candidate; });
        };
        // SDL's finger ids can be any 64-bit number, hence the search for a small one. With 0 held
        // by a finger and 1 still listed, the new finger gets 2.
        id = 0;
        while (taken(id)) ++id;
        fingers_[e.tfinger.fingerId] = id;
    }
    // A move or lift of a finger whose press was not seen has no id and is dropped.
    if (id < 0) return;
    const bool down = e.type != SDL_FINGERUP;
    input.setTouch(id, pos, down);
    // Forgotten only after the lift was passed on under its id. The search for a new id still
    // avoids this one while the input lists the touch.
    if (!down) fingers_.erase(e.tfinger.fingerId);
}

void SdlInputMapper::handlePadAxis(const SDL_Event& e, Input& input) {
    // The first axis or button event of a controller creates its record, with everything at rest.
    Pad& pad = pads_[e.caxis.which];
    const float v = axisValue(e.caxis.value);
    switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: pad.leftX = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: pad.leftY = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: pad.rightX = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: pad.rightY = v; break;
        // Triggers rest at 0 and only go up, so a negative reading is cut off.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad.leftTrigger = std::max(v, 0.0f); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad.rightTrigger = std::max(v, 0.0f); break;
        default: return;
    }
    applyPadAxes(input);
}

void SdlInputMapper::handlePadButton(const SDL_Event& e, Input& input) {
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    Pad& pad = pads_[e.cbutton.which];
    switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad.dpadLeft = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad.dpadRight = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: pad.dpadUp = down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad.dpadDown = down; break;
        default:
            if (const char* key = padButtonKey(e.cbutton.button)) {
                input.setKey(key, down);
                // Remembered so that controllerRemoved() can release the key if the controller
                // goes away before its button comes up.
                if (down) pad.heldKeys.insert(key);
                else pad.heldKeys.erase(key);
            }
            // These buttons do not feed the axes, so nothing has to be recomputed.
            return;
    }
    applyPadAxes(input);
}

void SdlInputMapper::applyPadAxes(Input& input) const {
    std::optional<float> horizontal, vertical, leftX, leftY, rightX, rightY;
    for (const auto& [id, pad] : pads_) {
        // The records hold readings without the dead zone; it is applied here, to each stick
        // before the controllers are compared.
        leftX = strongest(stick(pad.leftX), leftX);
        leftY = strongest(stick(-pad.leftY), leftY);
        rightX = strongest(stick(pad.rightX), rightX);
        rightY = strongest(stick(-pad.rightY), rightY);
        const float pressH = dpad(pad.dpadLeft, pad.dpadRight);
        // Within one controller the d-pad beats the left stick; between controllers the larger
        // deflection wins, so a pressed d-pad's 1 beats another pad's half-pushed stick.
        horizontal = strongest(pressH != 0.0f ? pressH : stick(pad.leftX), horizontal);
        const float pressV = dpad(pad.dpadDown, pad.dpadUp);
        // Right minus left, so pulling both equally cancels; 0.7 and 0.2 give 0.5. "Vertical"
        // takes the d-pad first, then the triggers if they differ by more than 0.05, then the
        // right stick. The margin keeps a trigger resting slightly off 0 from shutting out the
        // stick.
        const float triggers = pad.rightTrigger - pad.leftTrigger;
        // SDL reads a stick pushed up as negative.
        const float v = pressV != 0.0f ? pressV : (std::fabs(triggers) > 0.05f ? triggers : stick(-pad.rightY));
        vertical = strongest(v, vertical);
    }
    // These two may be passed on empty, when no controller deflects them. The stick axes below get
    // a plain 0 instead.
    input.setAxisTarget("Horizontal", horizontal);
    input.setAxisTarget("Vertical", vertical);
    input.setAxisTarget("Left Stick X", leftX.value_or(0.0f));
    input.setAxisTarget("Left Stick Y", leftY.value_or(0.0f));
    input.setAxisTarget("Right Stick X", rightX.value_or(0.0f));
    input.setAxisTarget("Right Stick Y", rightY.value_or(0.0f));
    float trigger = 0.0f;
    // The hardest pull over all controllers, with neither the dead zone nor the 0.05 margin
    // applied.
    for (const auto& [id, pad] : pads_) trigger = std::max(trigger, pad.rightTrigger);
    input.setAxisTarget("Right Trigger", trigger);
}

void SdlInputMapper::controllerRemoved(std::int32_t instanceId, Input& input) {
    auto it = pads_.find(instanceId);
    // A controller that never sent an axis or button event has no record and nothing to let go.
    if (it == pads_.end()) return;
    for (const auto& key : it->second.heldKeys) input.setKey(key, false);
    // The record must be gone before the axes are recomputed, or the controller's last deflection
    // would stay in force. With no controller left, the two riding axes become empty and the
    // others 0.
    pads_.erase(it);
    applyPadAxes(input);
}

}  // namespace engine
