/*
 * Fills the current shelf from left to right and opens a new one below when a rectangle is too
 * wide for the rest; closed shelves are not revisited.
 */
#include "engine/render/gl/ShelfPacker.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kPadding = 1;
}

ShelfPacker::ShelfPacker(glm::ivec2 area) : area_(area) {}

void ShelfPacker::reset() {
    shelfTop_ = 0;
    shelfHeight_ = 0;
    cursor_ = 0;
}

std::optional<glm::ivec2> ShelfPacker::place(int w, int h) {
    if (w < 0 || h < 0) return std::nullopt;
    const int pw = w + kPadding, ph = h + kPadding;
    if (pw > area_.x || ph > area_.y) return std::nullopt;
    // In an area 10 wide, the third 4 x 4 rectangle lands at (0, 5).
    if (cursor_ + pw > area_.x) {
        shelfTop_ += shelfHeight_;
        shelfHeight_ = 0;
        cursor_ = 0;
    }
    if (shelfTop_ + ph > area_.y) return std::nullopt;
    const glm::ivec2 at{cursor_, shelfTop_};
    cursor_ += pw;
    shelfHeight_ = std::max(shelfHeight_, ph);
    return at;
}

}  // namespace engine
