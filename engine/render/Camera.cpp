/*
 * Tracks the enabled cameras, chooses which ones draw, and turns a camera's transform and lens
 * fields into matrices. onEnable() and onDisable() maintain the shared list that main() searches
 * in enabling order. drawOrder() works on the list it is given instead, skipping null and inactive
 * entries.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

namespace engine {

Ref<Camera> Camera::main() {
    for (Camera* cam : enabled_)
        if (cam->isActiveAndEnabled() && cam->compareTag("MainCamera")) return refOf(cam);
    return {};
}

void Camera::onEnable() { enabled_.push_back(this); }

void Camera::onDisable() { std::erase(enabled_, this); }

std::vector<Camera*> Camera::drawOrder(const std::vector<Camera*>& cameras) {
    std::vector<Camera*> out;
    for (Camera* c : cameras)
        if (c && c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// The world is left-handed (+z forward); so are the view and the projection.
glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // Limits keep the projection finite: with near 0.3 and far 0.1, far becomes 0.3003, so the
    // depth range never reaches zero.
    const float nearPlane = std::max(nearClipPlane, 1e-3f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-3f), nearPlane, farPlane);
}

bool Camera::seesLayer(int layer) const {
    // Shifting a 32-bit mask by a negative count or by 32 is undefined.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

}  // namespace engine
