#include "engine/render/gl/ImageFillGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::FillMethod;
using engine::ImageFillGeometry;

std::vector<glm::vec2> fill(FillMethod m, float amount, int origin = 0, bool clockwise = true) {
    std::vector<glm::vec2> out;
    ImageFillGeometry::triangles(m, amount, origin, clockwise, out);
    return out;
}

float area(const std::vector<glm::vec2>& t) {
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::vec2 a = t[i + 1] - t[i], b = t[i + 2] - t[i];
        sum += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return sum;
}

bool covers(const std::vector<glm::vec2>& t, glm::vec2 p) {
    auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const float d0 = side(t[i], t[i + 1], p), d1 = side(t[i + 1], t[i + 2], p), d2 = side(t[i + 2], t[i], p);
        if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) return true;
    }
    return false;
}

TEST(GlImageFill, BarsShowTheFillAmountOfTheirArea) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical})
        for (float amount : {0.1f, 0.3f, 0.5f, 0.99f, 1.0f})
            for (int origin = 0; origin < 2; ++origin)
                EXPECT_NEAR(area(fill(m, amount, origin)), amount, 1e-5f)
                    << static_cast<int>(m) << " " << amount << " " << origin;
}

// A radial fill goes by angle; at every eighth of a turn that is also the same share of a square.
TEST(GlImageFill, RadialFillsCoverTheirAngle) {
    for (int eighths = 1; eighths <= 8; ++eighths)
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : {true, false})
                EXPECT_NEAR(area(fill(FillMethod::Radial360, static_cast<float>(eighths) / 8.0f, origin, clockwise)),
                            static_cast<float>(eighths) / 8.0f, 1e-5f)
                    << eighths << " " << origin << " " << clockwise;
    // A twelfth of a turn from the bottom (towards the left) ends at 30 degrees: the triangle to
    // the edge is tan(30) / 8 of the square.
    EXPECT_NEAR(area(fill(FillMethod::Radial360, 1.0f / 12.0f, 0, true)), std::tan(3.14159265f / 6.0f) / 8.0f, 1e-5f);
}

TEST(GlImageFill, NothingShowsAtZeroOrBelowOrForNonsense) {
    EXPECT_TRUE(fill(FillMethod::Horizontal, 0.0f).empty());
    EXPECT_TRUE(fill(FillMethod::Radial360, -1.0f).empty());
    EXPECT_TRUE(fill(FillMethod::Vertical, std::nanf("")).empty());
    EXPECT_NEAR(area(fill(FillMethod::Radial360, 7.0f)), 1.0f, 1e-6f);
}

TEST(GlImageFill, BarsGrowFromTheirOrigin) {
    // Rect space runs top down: Vertical origin 0 is the bottom edge.
    EXPECT_TRUE(covers(fill(FillMethod::Horizontal, 0.3f, 0), {0.1f, 0.5f}));
    EXPECT_FALSE(covers(fill(FillMethod::Horizontal, 0.3f, 0), {0.9f, 0.5f}));
    EXPECT_TRUE(covers(fill(FillMethod::Horizontal, 0.3f, 1), {0.9f, 0.5f}));
    EXPECT_TRUE(covers(fill(FillMethod::Vertical, 0.3f, 0), {0.5f, 0.9f}));
    EXPECT_FALSE(covers(fill(FillMethod::Vertical, 0.3f, 0), {0.5f, 0.1f}));
    EXPECT_TRUE(covers(fill(FillMethod::Vertical, 0.3f, 1), {0.5f, 0.1f}));
}

TEST(GlImageFill, RadialFillsSweepFromTheOriginEdgeInTheirDirection) {
    struct Case {
        int origin;
        bool clockwise;
        glm::vec2 inside, outside;  // points in the first quarter and just past the sweep's start the other way
    };
    const Case cases[] = {
        {0, true, {0.3f, 0.8f}, {0.7f, 0.8f}},   // from the bottom, clockwise on screen: to the left first
        {0, false, {0.7f, 0.8f}, {0.3f, 0.8f}},
        {1, true, {0.8f, 0.7f}, {0.8f, 0.3f}},   // from the right, clockwise: downwards first
        {2, true, {0.7f, 0.2f}, {0.3f, 0.2f}},   // from the top, clockwise: to the right first
        {3, false, {0.2f, 0.7f}, {0.2f, 0.3f}},  // from the left, counter-clockwise: downwards first
    };
    for (const Case& c : cases) {
        const auto quarter = fill(FillMethod::Radial360, 0.24f, c.origin, c.clockwise);
        EXPECT_TRUE(covers(quarter, c.inside)) << c.origin << c.clockwise;
        EXPECT_FALSE(covers(quarter, c.outside)) << c.origin << c.clockwise;
    }
}

}  // namespace
