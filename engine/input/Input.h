#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Touch {
    int id = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin top left
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// The input state of one frame. Devices (window events, gamepads, the automation console) feed it;
// the game reads it through the static accessors of the current engine.
class Input {
public:
    // ---- what the game reads ----
    static float getAxis(std::string_view name);
    static float getAxisRaw(std::string_view name);
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    static bool getKey(std::string_view key);
    static bool getKeyDown(std::string_view key);
    static bool getKeyUp(std::string_view key);
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    // How far the mouse moved during the last frame, in pixels (also while the pointer is captured).
    static glm::vec2 mouseDelta();
    // The game asks for the pointer to be captured (hidden, the mouse only turning the view) or released.
    static void setPointerCaptured(bool captured);
    static bool pointerCaptured();
    static std::vector<Touch> touches();
    // The gyroscope's attitude; absent on most desktops.
    static std::optional<glm::quat> gyroAttitude();

    // ---- what devices write ----
    void setKey(std::string_view key, bool down);
    // Sets an axis target directly (a stick, or the automation console); it wins over the keys.
    void setAxisTarget(std::string_view name, std::optional<float> target);
    void setMouseButton(int button, bool down);
    void setMousePosition(glm::vec2 p);
    void addMouseMotion(glm::vec2 pixels);
    void setTouch(int id, glm::vec2 position, bool down);
    void setGyroAttitude(std::optional<glm::quat> attitude);

    // Called once per frame before anything reads: moves the axes toward their targets
    // (3 units per second, snapping through 0 when reversed) and ages the down/up edges.
    void beginFrame(std::uint64_t frame, float unscaledDt);

    float axis(std::string_view name) const;
    bool key(std::string_view key) const;
    bool keyDown(std::string_view key) const;
    bool keyUp(std::string_view key) const;
    bool mouseButton(int b) const;
    bool mouseButtonDown(int b) const;
    bool mouseButtonUp(int b) const;
    glm::vec2 mouse() const { return mouse_; }
    glm::vec2 mouseMoved() const { return mouseDelta_; }
    bool captureWanted() const { return captured_; }
    const std::vector<Touch>& activeTouches() const { return touches_; }
    const std::optional<glm::quat>& gyro() const { return gyro_; }

private:
    struct KeyState {
        bool held = false;
        bool pressedSinceFrame = false;   // went down since the last beginFrame
        bool releasedSinceFrame = false;  // went up since the last beginFrame
        bool down = false;                // down edge visible this frame
        bool up = false;                  // up edge visible this frame
    };
    struct AxisState {
        float value = 0.0f;
        std::optional<float> target;  // direct target, wins over keys
    };

    float keyTarget(std::string_view axis) const;
    KeyState& keyState(std::string_view key);
    const KeyState* findKey(std::string_view key) const;

    std::map<std::string, KeyState, std::less<>> keys_;
    std::map<std::string, AxisState, std::less<>> axes_;
    glm::vec2 mouse_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    glm::vec2 mouseMotion_{0.0f};  // moved since the last beginFrame
    bool captured_ = false;
    std::vector<Touch> touches_;
    std::optional<glm::quat> gyro_;
};

}  // namespace engine
