#pragma once
#include "engine/ui/Rect.h"

#include <cstdint>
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
    // The tree's shown elements as a pass found them. A canvas keeps its plan, and the tree is
    // walked again only when it has changed shape since (GameObject::shape).
    class Plan {
    private:
        friend class LayoutRebuilder;
        // An element of the tree as the walk found it, so placing need not look again.
        struct Element {
            Transform* transform;
            RectTransform* rect;
            int parent;  // index in the walk; -1 for the root
            bool hasGroup;
            std::optional<Rect> own;  // set when placed
        };
        std::vector<Element> elements;
        // The elements with a content size fitter, children before their parents.
        std::vector<int> fitted;
        const Transform* root = nullptr;
        std::uint64_t shape = 0;
        bool busy = false;
    };

    static void rebuild(Transform& root);

private:
    // Lists the tree's shown elements parents first, and those to size children first.
    static void walk(Transform& t, int parent, Plan& plan);
    static void fit(Plan& plan);
    // Each element's parent is placed before it, so its rect comes from the list.
    static void place(Plan& plan, const std::optional<Rect>& rootParentRect);
};

}  // namespace engine
