/*
 * Checks SpriteRaster's pictures, made in memory at 64 by 64, by reading a few telling pixels
 * instead of comparing whole images. Icon masks hold one coverage byte per pixel and go through
 * covered() and at(). Full pictures hold four bytes per pixel and are read through lambdas local
 * to their tests; the last test also walks a whole picture to measure its shading and its seams.
 */
#include "engine/render/gl/SpriteRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace {

using engine::Sprite;
using engine::SpriteRaster;
using engine::SpriteShape;

constexpr int kSide = 64;

int covered(const std::vector<std::uint8_t>& mask) {
    return static_cast<int>(std::count_if(mask.begin(), mask.end(), [](std::uint8_t v) { return v > 127; }));
}

std::uint8_t at(const std::vector<std::uint8_t>& mask, int x, int y) { return mask[static_cast<std::size_t>(y * kSide + x)]; }

TEST(GlSpriteRaster, EveryIconCoversPartOfItsSquareAndNotTheCorners) {
    for (const std::string& icon : Sprite::iconNames()) {
        const auto mask = SpriteRaster::iconCoverage(icon, kSide);
        ASSERT_EQ(mask.size(), static_cast<std::size_t>(kSide * kSide));
        const int n = covered(mask);
        // Of 4096 pixels, more than 204 and fewer than 3072 must be covered, which catches both a
        // blank icon and one that fills its square.
        EXPECT_GT(n, kSide * kSide / 20) << icon;
        EXPECT_LT(n, kSide * kSide * 3 / 4) << icon;
        EXPECT_EQ(at(mask, 0, 0), 0) << icon;
        EXPECT_EQ(at(mask, kSide - 1, kSide - 1), 0) << icon;
    }
}

TEST(GlSpriteRaster, IconsStandTheRightWayUp) {
    // The play triangle points right; the lock's body is at the bottom, its shackle arches over
    // the top and leaves a hole under the arch.
    const auto play = SpriteRaster::iconCoverage("play", kSide);
    EXPECT_GT(at(play, 20, 32), 127);
    EXPECT_EQ(at(play, 60, 5), 0);
    const auto lock = SpriteRaster::iconCoverage("lock", kSide);
    EXPECT_GT(at(lock, 32, 48), 127);
    EXPECT_GT(at(lock, 32, 16), 127);
    EXPECT_EQ(at(lock, 32, 25), 0);
}

TEST(GlSpriteRaster, AnUnknownIconDrawsNothing) {
    const auto mask = SpriteRaster::iconCoverage("no such icon", kSide);
    EXPECT_EQ(covered(mask), 0);
}

TEST(GlSpriteRaster, ShapesCoverTheirAreaInTheirColour) {
    Sprite circle;
    circle.shape = SpriteShape::Circle;
    circle.color = {1, 0, 0, 1};
    auto px = SpriteRaster::rgba(circle, kSide, kSide);
    // Captures px by reference, so it reads the new picture each time px is reassigned below; a
    // pointer it returned must not be kept across that.
    auto pixel = [&](int x, int y) { return &px[static_cast<std::size_t>((y * kSide + x) * 4)]; };
    EXPECT_EQ(pixel(32, 32)[0], 255);
    EXPECT_EQ(pixel(32, 32)[3], 255);
    EXPECT_EQ(pixel(1, 1)[3], 0) << "a circle's corners are clear";

    Sprite rounded;
    rounded.shape = SpriteShape::RoundedRect;
    rounded.cornerRadius = 16;
    px = SpriteRaster::rgba(rounded, kSide, kSide);
    // With radius 16 the corner's arc is centred on (16, 16), more than 20 pixels from here, so
    // this pixel lies outside it.
    EXPECT_EQ(pixel(1, 1)[3], 0);
    EXPECT_EQ(pixel(32, 1)[3], 255) << "the edge between the corners is solid";

    Sprite square;
    square.icon = "star";
    square.iconColor = {0, 0, 1, 1};
    px = SpriteRaster::rgba(square, kSide, kSide);
    EXPECT_EQ(pixel(1, 1)[3], 255);
    EXPECT_EQ(pixel(32, 30)[2], 255) << "the star is drawn in its colour over the middle";
    EXPECT_EQ(pixel(32, 30)[0], 0);
}

// Wavy bands shade the colour, stay opaque and tile: the step across the seam is no larger than
// steps inside the picture.
TEST(GlSpriteRaster, WavesShadeTheColourAndTileSeamlessly) {
    Sprite waves;
    waves.shape = SpriteShape::Waves;
    waves.color = {0.2f, 0.5f, 0.8f, 0.9f};
    const auto px = SpriteRaster::rgba(waves, kSide, kSide);
    // Adding kSide before the remainder wraps -1 to 63, so the seam checks below can ask for the
    // pixel left of column 0.
    auto blue = [&](int x, int y) { return static_cast<int>(px[static_cast<std::size_t>((((y + kSide) % kSide) * kSide + (x + kSide) % kSide) * 4 + 2)]); };
    int darkest = 255, lightest = 0, biggestStep = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            darkest = std::min(darkest, blue(x, y));
            lightest = std::max(lightest, blue(x, y));
            // Row 0 and column 0 are skipped because their lookups would wrap across the seam and
            // raise the very limit the seam is held to.
            if (x > 0 && y > 0) biggestStep = std::max({biggestStep, std::abs(blue(x, y) - blue(x - 1, y)), std::abs(blue(x, y) - blue(x, y - 1))});
            // Alpha 0.9 * 255 is 229.5, stored as 230.
            EXPECT_EQ(px[static_cast<std::size_t>((y * kSide + x) * 4 + 3)], 230);
        }
    EXPECT_GT(lightest - darkest, 20) << "bands are visible";
    // 0.8 * 255 is 204, so the bands may darken the base blue but not lighten it.
    EXPECT_LE(lightest, 204);
    for (int i = 0; i < kSide; ++i) {
        EXPECT_LE(std::abs(blue(0, i) - blue(-1, i)), biggestStep) << "seam across x at row " << i;
        EXPECT_LE(std::abs(blue(i, 0) - blue(i, -1)), biggestStep) << "seam across y at column " << i;
    }
}

}  // namespace
