#pragma once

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
    static void place(Transform& t);
};

}  // namespace engine
