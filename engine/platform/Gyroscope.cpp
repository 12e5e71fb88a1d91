/*
 * Integrates the angular velocity of one SDL gyroscope into an orientation and passes it to the
 * input after each reading of that sensor. A reading is applied over the time since the previous
 * one, so the timestamps decide how far the attitude turns. Until open() has succeeded, handle()
 * ignores every event.
 */
#include "engine/platform/Gyroscope.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <glm/geometric.hpp>

namespace engine {

Gyroscope::~Gyroscope() {
    if (sensor_) SDL_SensorClose(sensor_);
}

bool Gyroscope::open() {
    if (sensor_) return true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
        sensor_ = SDL_SensorOpen(i);
        if (!sensor_) {
            logWarning("The gyroscope could not be opened: {}", SDL_GetError());
            return false;
        }
        instanceId_ = SDL_SensorGetInstanceID(sensor_);
        logInfo("Gyroscope: {}", SDL_SensorGetName(sensor_) ? SDL_SensorGetName(sensor_) : "unnamed");
        return true;
    }
    return false;
}

void Gyroscope::handle(const SDL_Event& e, Input& input) {
    if (!sensor_ || e.type != SDL_SENSORUPDATE || e.sensor.which != instanceId_) return;
    // A zero microsecond timestamp means the sensor gave none; the event's own time, in
    // milliseconds, is then scaled to match.
    const std::uint64_t now = e.sensor.timestamp_us != 0 ? e.sensor.timestamp_us : std::uint64_t{e.sensor.timestamp} * 1000;
    // The first reading only starts the clock. A repeated or earlier timestamp turns nothing,
    // since the unsigned difference would wrap to a huge step.
    if (lastMicroseconds_ != 0 && now > lastMicroseconds_) {
        const float dt = static_cast<float>(now - lastMicroseconds_) * 1e-6f;
        attitude_ = integrate(attitude_, {e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]}, dt);
    }
    lastMicroseconds_ = now;
    input.setGyroAttitude(attitude_);
}

glm::quat Gyroscope::integrate(glm::quat attitude, glm::vec3 w, float dt) {
    const float rate = glm::length(w);
    // A zero rate has no axis: w / rate would divide by zero.
    if (rate <= 0.0f || dt <= 0.0f) return attitude;
    // Angular velocity is measured in the device's own frame, so the turn applies on the right.
    return glm::normalize(attitude * glm::angleAxis(rate * dt, w / rate));
}

}  // namespace engine
