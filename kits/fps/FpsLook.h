#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace kits::fps {

// The first-person look, on the player's camera: yaw turns the player's body (`playerObj`),
// pitch tilts this camera, clamped between `minimumY` and `maximumY` degrees (positive looks up).
// Each time it is shown it stands the body upright, facing the way it faced.
class FpsLook : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> playerObj;
    // Degrees per mouse pixel (and per touch-drag pixel).
    float sensitivity = 0.15f;
    // Degrees per second at full stick deflection.
    float stickRate = 140.0f;
    float minimumY = -80.0f;
    float maximumY = 80.0f;

    // ---- entry points ----
    // Turns by these degrees at once (x to the right, y up).
    void addLook(glm::vec2 degrees);
    // A held rate, each -1 to 1 of `stickRate` (a stick); 0 stops.
    void setLookRate(glm::vec2 rate);
    // Faces the body to this yaw and the camera to this pitch (degrees).
    void setYawPitch(float yaw, float pitch);

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    void onEnable() override;
    void update() override;

private:
    void apply();

    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    glm::vec2 rate_{0.0f};

public:
    BOOST_DESCRIBE_CLASS(FpsLook, (engine::Behaviour), (playerObj, sensitivity, stickRate, minimumY, maximumY, setYawPitch),
                         (), ())
};

}  // namespace kits::fps
