#pragma once
#include "engine/platform/SdlInputMapper.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;
struct _SDL_GameController;

namespace engine {

class Gyroscope;
class Input;

struct WindowOptions {
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Kickstand";
};

// The game's window: SDL2 with an OpenGL 3.3 core context. Each frame the renderer draws into
// frameBuffer(); swap() shows it and keeps it, so a screenshot is always of the last drawn frame.
// What draws (the engine with its renderer) goes before the host does, while the context lives.
class WindowHost {
public:
    enum class Failure { None, NoDisplay, NoOpenGL33 };

    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // False when the window or its context cannot be made; failure() and error() say why.
    bool open(const WindowOptions& options);
    bool isOpen() const { return window_ != nullptr; }
    Failure failure() const { return failure_; }
    const std::string& error() const { return error_; }
    // "4.5 (Core Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits)"
    const std::string& glDescription() const { return glDescription_; }

    // Feeds the window's events to `input` (keys, mouse, touches, controllers, gyroscope) and
    // handles the window's own (resize, F11). True when the player closed the window.
    bool pollEvents(Input& input);
    void swap();
    // The drawable size in pixels; never smaller than 1 x 1.
    glm::ivec2 size() const { return size_; }
    // The OpenGL framebuffer object the renderer draws the frame into.
    unsigned frameBuffer() const { return frameBuffer_; }
    void setFullscreen(bool on);
    bool fullscreen() const;
    // Writes the last drawn frame as a PNG file; false, logged, when it cannot.
    bool screenshot(const std::filesystem::path& file) const;

    // "1280x720" → {1280, 720}; nothing for anything else or sizes outside 1..16384.
    static std::optional<glm::ivec2> parseSize(std::string_view text);

private:
    bool fail(Failure kind, std::string message);
    bool createContext();
    std::string describeDefaultContext();
    void makeFrameTarget();
    void resizeFrameTarget();
    void addController(int deviceIndex);
    void removeController(std::int32_t instanceId, Input& input);
    void applyPointerCapture(const Input& input);
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Failure failure_ = Failure::None;
    std::string error_;
    std::string glDescription_;
    glm::ivec2 size_{1, 1};
    unsigned frameBuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    SdlInputMapper mapper_;
    std::unique_ptr<Gyroscope> gyroscope_;
    std::map<std::int32_t, _SDL_GameController*> controllers_;
    bool sdlStarted_ = false;
    bool pointerCaptured_ = false;
};

}  // namespace engine
