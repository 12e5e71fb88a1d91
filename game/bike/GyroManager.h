#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// Reads the device's tilt for tilt steering.
class GyroManager : public engine::Behaviour {
public:
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool gyroActive = false;

    static engine::Ref<GyroManager> Instance();

    void start() override;
    void update() override;

    void EnableGyro();
    // The negated y of the device attitude, read now whether or not the gyroscope was switched on.
    float GetTiltRotation();
    glm::quat GetGyroRotation();

private:
    inline static engine::Ref<GyroManager> instance_;

public:
    BOOST_DESCRIBE_CLASS(GyroManager, (engine::Behaviour), (rotation, gyroActive, EnableGyro, GetTiltRotation),
                         (), ())
};

}  // namespace game
