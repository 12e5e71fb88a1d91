#pragma once
#include <cstdint>

namespace engine {

// The current engine's clock. Inside a physics step deltaTime reads fixedDeltaTime.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static std::uint64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
};

}  // namespace engine
