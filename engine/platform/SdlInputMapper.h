#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>

union SDL_Event;

namespace engine {

class Input;

// Turns SDL events into the engine's input: keys by name, the mouse as pointer and button 0,
// fingers as touches with small ids of their own, and game controllers as axis targets and keys.
// Besides the riding axes, each stick also drives axes of its own ("Left Stick X", "Left Stick Y",
// "Right Stick X", "Right Stick Y"; up is positive) for walking and looking on foot, and the right
// trigger "Right Trigger" (0 to 1) fires; X, B and Y hold the keys E, G and Q.
class SdlInputMapper {
public:
    // The key's name as the game asks for it ("page up", "left shift", "a"); empty when unmapped.
    static std::string keyName(int sdlKeycode);

    // `windowSize` converts the fingers' normalised positions to pixels.
    void handle(const SDL_Event& event, Input& input, glm::ivec2 windowSize);
    // A controller went away: its sticks and buttons let go.
    void controllerRemoved(std::int32_t instanceId, Input& input);

private:
    struct Pad {
        float leftX = 0.0f, leftY = 0.0f, rightX = 0.0f, rightY = 0.0f, leftTrigger = 0.0f, rightTrigger = 0.0f;
        bool dpadLeft = false, dpadRight = false, dpadUp = false, dpadDown = false;
        std::set<std::string> heldKeys;  // keys its buttons hold down
    };

    void handleKey(const SDL_Event& event, Input& input);
    void handleFinger(const SDL_Event& event, Input& input, glm::ivec2 windowSize);
    void handlePadAxis(const SDL_Event& event, Input& input);
    void handlePadButton(const SDL_Event& event, Input& input);
    void applyPadAxes(Input& input) const;
    int touchId(std::int64_t fingerId);

    std::map<std::int32_t, Pad> pads_;
    std::map<std::int64_t, int> fingers_;  // SDL finger → touch id
};

}  // namespace engine
