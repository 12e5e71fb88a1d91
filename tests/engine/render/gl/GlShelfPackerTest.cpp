/*
 * Drives ShelfPacker with two small areas and judges it by the spots it returns. Accepted
 * rectangles are recorded with a padding texel and then compared pairwise. The second test covers
 * refusals and the empty start after a reset.
 */
#include "engine/render/gl/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ShelfPacker;

struct Placed {
    glm::ivec2 at, size;
};

bool overlap(const Placed& a, const Placed& b) {
    return a.at.x < b.at.x + b.size.x && b.at.x < a.at.x + a.size.x && a.at.y < b.at.y + b.size.y && b.at.y < a.at.y + a.size.y;
}

TEST(GlShelfPacker, PlacesRectanglesApartInsideTheAreaUntilFull) {
    ShelfPacker packer({64, 64});
    std::vector<Placed> placed;
    const glm::ivec2 sizes[] = {{10, 12}, {20, 5}, {30, 30}, {7, 7}, {15, 20}, {40, 10}};
    for (int round = 0; round < 20; ++round)
        for (glm::ivec2 s : sizes) {
            auto at = packer.place(s.x, s.y);
            // A refusal is expected once space runs low; a smaller size later in the round may
            // still fit.
            if (!at) continue;
            EXPECT_GE(at->x, 0);
            EXPECT_GE(at->y, 0);
            EXPECT_LE(at->x + s.x, 64);
            EXPECT_LE(at->y + s.y, 64);
            // Recorded one texel larger each way, so overlap() also catches a missing gap: a 10 by
            // 12 at (0, 0) counts as 11 by 13.
            placed.push_back({*at, s + glm::ivec2(1)});
        }
    ASSERT_GT(placed.size(), 5u);
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(overlap(placed[i], placed[j])) << i << " " << j;
    EXPECT_FALSE(packer.place(30, 30)) << "the area is full by now";
}

TEST(GlShelfPacker, RefusesWhatCanNeverFitAndStartsOverAfterAReset) {
    ShelfPacker packer({32, 32});
    EXPECT_FALSE(packer.place(40, 4));
    EXPECT_FALSE(packer.place(4, 32)) << "the padding texel makes it one too tall";
    EXPECT_FALSE(packer.place(-1, 4));
    ASSERT_TRUE(packer.place(30, 30));
    EXPECT_FALSE(packer.place(30, 30));
    packer.reset();
    EXPECT_EQ(packer.place(30, 30), glm::ivec2(0, 0));
}

}  // namespace
