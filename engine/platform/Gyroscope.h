#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

union SDL_Event;
struct _SDL_Sensor;

namespace engine {

class Input;

// The device's gyroscope through SDL's sensor API: its angular velocity is integrated into the
// attitude the game reads. Most desktops have none; then the attitude stays absent.
class Gyroscope {
public:
    Gyroscope() = default;
    ~Gyroscope();
    Gyroscope(const Gyroscope&) = delete;
    Gyroscope& operator=(const Gyroscope&) = delete;

    // Opens the first gyroscope; false when the device has none. SDL's sensor subsystem must be up.
    bool open();
    // Sensor readings move the attitude; other events are ignored.
    void handle(const SDL_Event& event, Input& input);

    // The attitude after turning at `angularVelocity` (radians per second, device axes) for dt seconds.
    static glm::quat integrate(glm::quat attitude, glm::vec3 angularVelocity, float dt);

private:
    _SDL_Sensor* sensor_ = nullptr;
    std::int32_t instanceId_ = -1;
    glm::quat attitude_{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t lastMicroseconds_ = 0;
};

}  // namespace engine
