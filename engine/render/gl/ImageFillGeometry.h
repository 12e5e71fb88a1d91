#pragma once
#include "engine/ui/Image.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

// The part of an image its fill amount shows, as triangles in the image's rect normalised to
// 0..1 (origin top left, y down), three corners per triangle.
class ImageFillGeometry {
public:
    // Origins as Image documents them. Radial fills sweep about the centre from the middle of
    // the origin's edge, clockwise on screen when `clockwise`.
    // `out` is cleared first (the UI pass keeps one for every image of the frame).
    static void triangles(FillMethod method, float amount, int origin, bool clockwise, std::vector<glm::vec2>& out);
};

}  // namespace engine
