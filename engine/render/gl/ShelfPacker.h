#pragma once
#include <glm/vec2.hpp>

#include <optional>

namespace engine {

// Packs rectangles into a fixed area row by row (the glyph atlas): each shelf is as tall as the
// tallest rectangle placed on it. One texel stays free around every rectangle so that filtering
// never reaches a neighbour.
class ShelfPacker {
public:
    explicit ShelfPacker(glm::ivec2 area);

    // Where the top left corner of a w x h rectangle goes; nothing when it no longer fits.
    std::optional<glm::ivec2> place(int w, int h);
    void reset();
    glm::ivec2 area() const { return area_; }

private:
    glm::ivec2 area_;
    int shelfTop_ = 0;
    int shelfHeight_ = 0;
    int cursor_ = 0;
};

}  // namespace engine
