#pragma once
#include "engine/ui/Rect.h"

#include <optional>
#include <vector>

namespace engine {

class RectTransform;
class Transform;

// The layout pass of one UI tree: sizes from content size fitters first (children before their
// parents, so a list knows its entries), then canvases, layout groups and positions (parents
// before their children).
class LayoutRebuilder {
public:
    static void rebuild(Transform& root);

private:
    // An element of the tree as the sizing walk found it, so placing need not look again.
    struct Element {
        Transform* transform;
        RectTransform* rect;
        int parent;  // index in the walk; -1 for the root
        bool hasGroup;
        std::optional<Rect> own;  // set when placed
    };

    // Lists the tree's shown elements parents first while it sizes them.
    static void fit(Transform& t, int parent, std::vector<Element>& out);
    // Each element's parent is placed before it, so its rect comes from the list.
    static void place(std::vector<Element>& elements, const std::optional<Rect>& rootParentRect);
};

}  // namespace engine
