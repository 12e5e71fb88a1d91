/*
 * Checks WindowHost where no real window is needed: reading a size from text, and the failure path
 * when the video driver has no OpenGL. The second test changes an environment variable of the
 * whole process and puts it back.
 */
#include "engine/core/LogCapture.h"
#include "engine/platform/WindowHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::WindowHost;

TEST(WindowHost, ParsesAWindowSize) {
    const std::pair<const char*, std::optional<glm::ivec2>> cases[] = {
        {"1280x720", glm::ivec2(1280, 720)},
        {"1x1", glm::ivec2(1, 1)},
        {"800x", std::nullopt},
        {"x600", std::nullopt},
        {"0x600", std::nullopt},
        {"-5x600", std::nullopt},
        {"800x600x2", std::nullopt},
        {"99999x600", std::nullopt},
        {"1280 x 720", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, size] : cases) EXPECT_EQ(WindowHost::parseSize(text), size) << text;
}

// SDL's dummy video driver has a display but no OpenGL at all: the failure the game exits 4 on.
TEST(WindowHost, WithoutOpenGLOpeningFailsWithAClearError) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // The text is copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = previous ? previous : "";
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::LogCapture log;
    WindowHost host;
    const bool opened = host.open({});
    // An unset variable has to be unset again, as an empty value is not the same thing.
    if (previous) ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");

    EXPECT_FALSE(opened);
    EXPECT_FALSE(host.isOpen());
    EXPECT_EQ(host.failure(), WindowHost::Failure::NoOpenGL33);
    EXPECT_NE(host.error().find("OpenGL"), std::string::npos) << host.error();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "OpenGL"));
    // Without a window there is nothing to capture, so this must fail quietly.
    EXPECT_FALSE(host.screenshot("never.png"));
}

}  // namespace
