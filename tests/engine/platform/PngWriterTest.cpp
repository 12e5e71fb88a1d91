/*
 * Writes small RGBA images with PngWriter and decodes them again with stb_image, so the check does
 * not depend on the writer's own code. The fixture gives each test a file path and removes the
 * file afterwards.
 */
#include "engine/core/LogCapture.h"
#include "engine/platform/PngWriter.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using engine::PngWriter;

class PngWriterTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time from sharing one file.
    PngWriterTest() : file_(std::filesystem::temp_directory_path() / ("ks-png-" + std::to_string(::getpid()) + ".png")) {}
    ~PngWriterTest() override { std::filesystem::remove(file_); }
    std::filesystem::path file_;
};

// Two rows: red on top of blue, as OpenGL gives them (bottom row first).
const std::vector<std::uint8_t> kBottomUp = {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255};

TEST_F(PngWriterTest, ABottomUpImageIsWrittenTheRightWayUp) {
    ASSERT_TRUE(PngWriter::write(file_, 2, 2, kBottomUp, true));
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file_.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(px[0], 255) << "the top left pixel is red";
    EXPECT_EQ(px[2], 0);
    // With four bytes a pixel and two pixels a row, the second row starts at byte 8; +2 is its
    // blue channel.
    EXPECT_EQ(px[8 + 2], 255) << "the bottom left pixel is blue";
    stbi_image_free(px);
}

TEST_F(PngWriterTest, PixelsThatDoNotFitTheSizeAreRefused) {
    engine::LogCapture log;
    // A 3x2 image needs 24 bytes, but kBottomUp has 16.
    EXPECT_FALSE(PngWriter::write(file_, 3, 2, kBottomUp, true));
    EXPECT_FALSE(PngWriter::write(file_, 0, 0, {}, false));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(PngWriterTest, AnUnwritablePlaceIsALoggedError) {
    engine::LogCapture log;
    EXPECT_FALSE(PngWriter::write(file_ / "no" / "such" / "folder.png", 2, 2, kBottomUp, true));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "could not be written"));
}

}  // namespace
