#pragma once
#include "engine/ui/Rect.h"

#include <optional>

namespace engine {

class Transform;

// The layout pass of one UI tree: sizes from content size fitters first (children before their
// parents, so a list knows its entries), then canvases, layout groups and positions (parents
// before their children).
class LayoutRebuilder {
public:
    static void rebuild(Transform& root);

private:
    static void fit(Transform& t);
    // The parent's rect comes down with the walk, so no element looks its parents up again.
    static void place(Transform& t, const std::optional<Rect>& parentRect);
};

}  // namespace engine
