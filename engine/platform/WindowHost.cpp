/*
 * Brings up SDL, a window, its OpenGL context and an offscreen frame target, then runs the window
 * from frame to frame. open() goes through these stages in order, and a fatal one ends in fail(),
 * which records the reason and undoes what was built. After that the caller repeats pollEvents(),
 * drawing into the frame target, and swap(). The target's size in size_ is shared by resizing,
 * swap() and screenshot(), and only resizeFrameTarget() sets it. close() tears down in reverse and
 * can run after any stage.
 */
#include "engine/platform/WindowHost.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/ExternalUrl.h"
#include "engine/platform/Gyroscope.h"
#include "engine/platform/PngWriter.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <charconv>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxSide = 16384;

// glGetString gives null when no context is current or the query fails, and a std::string must not
// be built from null.
std::string glString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "unknown";
}

bool parseSide(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check rejects trailing characters such as "720p", and ec catches overflow. It is
    // tested before the range, because from_chars leaves out unset on failure.
    return ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= kMaxSide;
}

}  // namespace

WindowHost::WindowHost() = default;

WindowHost::~WindowHost() { close(); }

std::optional<glm::ivec2> WindowHost::parseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    glm::ivec2 s;
    // The split is at the first 'x', so "1280x720x2" leaves "720x2" for the height; parsing stops
    // at the second 'x' and the text is refused. "x720" fails on its empty width.
    if (!parseSide(text.substr(0, x), s.x) || !parseSide(text.substr(x + 1), s.y)) return std::nullopt;
    return s;
}

// Returns false so that callers can write "return fail(...)". The message is already formatted
// when close() shuts SDL down, and close() leaves failure_ and error_ alone, so both stay readable
// afterwards.
bool WindowHost::fail(Failure kind, std::string message) {
    failure_ = kind;
    error_ = std::move(message);
    logError("{}", error_);
    close();
    return false;
}

bool WindowHost::open(const WindowOptions& options) {
    // An open window is kept as it is, and the new options are ignored.
    if (isOpen()) return true;
    failure_ = Failure::None;
    error_.clear();
    // Fingers arrive as touches of their own; a finger must not also move the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse is off as well, so a mouse click does not also arrive as a touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return fail(Failure::NoDisplay, fmt::format("No display for a window: {}", SDL_GetError()));
    // Tells close() that SDL_Quit is owed. A failed SDL_Init leaves it false.
    sdlStarted_ = true;
    // Controllers and sensors are optional: without them the window still opens, with a warning.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logWarning("Game controllers are not available: {}", SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) logWarning("Device sensors are not available: {}", SDL_GetError());

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const glm::ivec2 size = glm::clamp(options.size, glm::ivec2(1), glm::ivec2(kMaxSide));
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    // The display is there (video started), so a window that cannot be made lacks OpenGL.
    if (!window_)
        return fail(Failure::NoOpenGL33, fmt::format("An OpenGL 3.3 window could not be made: {}", SDL_GetError()));
    // createContext() has already gone through fail(), so everything is closed by now.
    if (!createContext()) return false;

    // -1 asks for adaptive vsync, which not every driver has; a refusal falls back to plain vsync
    // with 1.
    if (SDL_GL_SetSwapInterval(options.vsync ? -1 : 0) != 0 && options.vsync) SDL_GL_SetSwapInterval(1);
    makeFrameTarget();
    gyroscope_ = std::make_unique<Gyroscope>();
    gyroscope_->open();
    ExternalUrl::setSystemBrowserEnabled(true);
    logInfo("Window {}x{}, OpenGL {}", size_.x, size_.y, glDescription_);
    return true;
}

bool WindowHost::createContext() {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // Copied before the probe context is made, since its SDL calls can overwrite the error
        // text.
        const std::string reason = SDL_GetError();
        return fail(Failure::NoOpenGL33,
                    fmt::format("OpenGL 3.3 core is needed, and the system offers {} ({})", describeDefaultContext(), reason));
    }
    SDL_GL_MakeCurrent(window_, context_);
    glDescription_ = glString(GL_VERSION) + ", " + glString(GL_RENDERER);
    // epoxy encodes the version as major * 10 + minor, so 3.3 is 33 and 4.5 is 45. The check
    // guards against a driver that hands out less than was requested.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33)
        return fail(Failure::NoOpenGL33, fmt::format("OpenGL 3.3 core is needed, and the system offers {}", glDescription_));
    return true;
}

// What a context without any request would be, to name it in the error.
std::string WindowHost::describeDefaultContext() {
    // Drops the 3.3 core request, which would otherwise apply to the probe too.
    SDL_GL_ResetAttributes();
    SDL_GLContext probe = SDL_GL_CreateContext(window_);
    if (!probe) return "no OpenGL context at all";
    SDL_GL_MakeCurrent(window_, probe);
    const std::string found = "OpenGL " + glString(GL_VERSION) + ", " + glString(GL_RENDERER);
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(probe);
    return found;
}

// The object names are made once and later resizes only replace their storage, so the value of
// frameBuffer() holds until close().
void WindowHost::makeFrameTarget() {
    glGenFramebuffers(1, &frameBuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    resizeFrameTarget();
}

void WindowHost::resizeFrameTarget() {
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A window may report a zero drawable size, for example when minimized, and size_ must stay
    // usable as a divisor and a buffer size.
    size_ = {std::max(w, 1), std::max(h, 1)};
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        logError("The frame target of {}x{} is incomplete", size_.x, size_.y);
    // Fresh storage has undefined contents, so it is cleared to opaque black in case it is shown
    // before anything is drawn. The frame target stays bound for the renderer.
    glViewport(0, 0, size_.x, size_.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

bool WindowHost::pollEvents(Input& input) {
    // Also protects the gyroscope_ access below, which is null while the host is closed.
    if (!window_) return false;
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resizeFrameTarget();
                break;
            case SDL_KEYDOWN:
                // Key repeats are skipped, so holding F11 toggles once.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullscreen(!fullscreen());
                break;
            // SDL passes a device index when a controller is added, but an instance id when it is
            // removed.
            case SDL_CONTROLLERDEVICEADDED: addController(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: removeController(e.cdevice.which, input); break;
            case SDL_SENSORUPDATE: gyroscope_->handle(e, input); break;
            default: break;
        }
        // Read again for each event, because a resize or F11 earlier in the queue may have changed
        // it. These are window units, which can differ from the pixels of size().
        glm::ivec2 windowSize{1, 1};
        SDL_GetWindowSize(window_, &windowSize.x, &windowSize.y);
        mapper_.handle(e, input, windowSize);
    }
    applyPointerCapture(input);
    return quit;
}

// The game's wish from the last frame; a capture that fails (no mouse) leaves the pointer free.
void WindowHost::applyPointerCapture(const Input& input) {
    if (input.captureWanted() == pointerCaptured_) return;
    // Stored before the attempt, so a failed capture is not retried and logged every frame, but
    // only once the wish changes.
    pointerCaptured_ = input.captureWanted();
    if (SDL_SetRelativeMouseMode(pointerCaptured_ ? SDL_TRUE : SDL_FALSE) != 0)
        logWarning("The pointer could not be {}: {}", pointerCaptured_ ? "captured" : "released", SDL_GetError());
}

void WindowHost::addController(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        logWarning("A game controller could not be opened: {}", SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts opens per device, so closing the duplicate gives back just this open and the
    // stored pad stays valid.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    controllers_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    logInfo("Game controller connected: {}", name ? name : "unnamed");
}

void WindowHost::removeController(std::int32_t instanceId, Input& input) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    mapper_.controllerRemoved(instanceId, input);
    logInfo("Game controller disconnected");
}

void WindowHost::swap() {
    if (!window_) return;
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies pixel for pixel while the drawable still has the size of the target, and stretches if
    // it has changed since. Blitting leaves the source intact, whereas the back buffer is
    // undefined after the swap.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(window_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
}

void WindowHost::setFullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logWarning("Fullscreen could not be {}: {}", on ? "entered" : "left", SDL_GetError());
    // Resizes at once instead of waiting for the size event, so size() is right for the caller
    // straight away.
    resizeFrameTarget();
}

bool WindowHost::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool WindowHost::screenshot(const std::filesystem::path& file) const {
    if (!window_) {
        logError("Screenshot {}: there is no window", file.string());
        return false;
    }
    // Four bytes per pixel: 1280 x 720 takes 3,686,400 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The frame keeps its alpha from blending; a picture of it is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    const bool ok = PngWriter::write(file, size_.x, size_.y, pixels, true);
    if (ok) logInfo("Screenshot written to {}", file.string());
    return ok;
}

// Each step checks or tolerates what was never created, so a second call, such as the destructor's
// after fail(), does no harm.
void WindowHost::close() {
    ExternalUrl::setSystemBrowserEnabled(false);
    // The gyroscope and the controllers go while SDL is still running, ahead of SDL_Quit.
    gyroscope_.reset();
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    controllers_.clear();
    if (context_) {
        // The deletes below act on the current context, so it has to be this one.
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        glDeleteFramebuffers(1, &frameBuffer_);
        glDeleteRenderbuffers(1, &colorBuffer_);
        glDeleteRenderbuffers(1, &depthBuffer_);
        frameBuffer_ = colorBuffer_ = depthBuffer_ = 0;
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    // The window outlives its context, which was created for it.
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

}  // namespace engine
