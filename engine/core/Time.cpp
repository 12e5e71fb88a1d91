/*
 * Answers every time query from the current engine's clock and settings, keeping no state of its
 * own. deltaTime and time switch to the fixed-step values while the clock is in a fixed step, so
 * the same component code works in both kinds of update; the other readings do not switch.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    const auto& c = Engine::current().clock();
    return c.inFixedStep ? Engine::current().settings().fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::current().clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::current().settings().fixedDeltaTime; }
float Time::time() {
    const auto& c = Engine::current().clock();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledTime() { return static_cast<float>(Engine::current().clock().unscaledTime); }
// Measured on the frame clock even inside a fixed step. The subtraction comes before the narrowing
// to float, which keeps small differences exact late in a long run.
float Time::timeSinceLevelLoad() {
    const auto& c = Engine::current().clock();
    return static_cast<float>(c.time - c.levelLoadTime);
}
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::current().clock().realtime); }
std::uint64_t Time::frameCount() { return Engine::current().clock().frameCount; }
float Time::timeScale() { return Engine::current().clock().timeScale; }
void Time::setTimeScale(float scale) { Engine::current().setTimeScale(scale); }

}  // namespace engine
