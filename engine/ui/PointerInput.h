#pragma once
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <map>

namespace engine {

class GameObject;
class Input;
class ScrollRect;
class UiSystem;

// What a pointer event did.
struct PointerResult {
    bool found = false;        // the path helpers: the path named an object
    Ref<GameObject> hit;       // the graphic the pointer landed on
    Ref<GameObject> target;    // the button or event trigger that took the press
    bool clicked = false;      // pointer up: the press ended over its target and clicked it
};

// Pointers (the mouse, each touch, automation fingers) pressing the UI: a press goes to the
// nearest button or event trigger above the topmost graphic under it, its release goes to the same
// one, and a release over it again is a click. A press that drags a scroll view scrolls it
// instead of clicking.
class PointerInput {
public:
    static constexpr int kMouse = -1;
    static constexpr float kDragThreshold = 10.0f;  // screen pixels

    explicit PointerInput(UiSystem& ui) : ui_(ui) {}

    PointerResult down(int id, glm::vec2 screenPoint);
    void move(int id, glm::vec2 screenPoint);
    PointerResult up(int id, glm::vec2 screenPoint);
    bool isDown(int id) const { return pointers_.count(id) > 0; }
    // Some pointer holds a press on `target`.
    bool isPressing(const GameObject& target) const;
    // Feeds the mouse (button 0) and the touches of this frame.
    void poll(const Input& input);
    void clear();

    // The button or event trigger that handles presses on `hit`: it or its nearest parent with one.
    static Ref<GameObject> handlerOf(GameObject& hit);

private:
    struct Pointer {
        glm::vec2 pressedAt{0.0f};
        glm::vec2 position{0.0f};
        Ref<GameObject> target;
        Ref<ScrollRect> scroll;
        bool dragging = false;
        bool eligibleForClick = true;
    };

    UiSystem& ui_;
    std::map<int, Pointer> pointers_;
    std::map<int, glm::vec2> touches_;  // touches seen in the last poll, at their last position
    bool mouseHeld_ = false;
};

}  // namespace engine
