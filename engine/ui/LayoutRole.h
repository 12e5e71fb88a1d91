#pragma once

namespace engine {

class Component;
class GameObject;

// Which of the layout pass's component classes a component is. The answer depends only on the
// component's class, so it is worked out once per class: the pass looks at every component of
// every shown element each frame, and a type test per component was most of its cost.
class LayoutRole {
public:
    enum : unsigned {
        kRectTransform = 1,
        kContentSizeFitter = 2,
        kLayoutGroup = 4,
        kCanvas = 8,
    };

    // The roles of `c`'s class.
    static unsigned of(const Component& c);
    // The first live component of `go` in `role`, as getComponent finds it; null when none.
    static Component* first(const GameObject& go, unsigned role);
};

}  // namespace engine
