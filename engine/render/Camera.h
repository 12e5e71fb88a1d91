#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <boost/describe.hpp>
#include <glm/mat4x4.hpp>

#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
BOOST_DESCRIBE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

// A view into the world. Every camera of an active object draws, lowest depth first; one
// drawing over another usually clears only the depth.
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1;  // bit n set: objects on layer n are drawn
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};

    // The first active camera tagged "MainCamera"; empty when there is none.
    static Ref<Camera> main();

    // The cameras that draw, in drawing order: those active and enabled, lowest depth first (the
    // highest draws last, over the others); equal depths keep the order given.
    static std::vector<Camera*> drawOrder(const std::vector<Camera*>& cameras);
    // The enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& enabledCameras() { return enabled_; }

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    bool seesLayer(int layer) const;

    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(Camera, (Behaviour),
                         (fieldOfView, nearClipPlane, farClipPlane, depth, cullingMask, clearFlags, backgroundColor), (),
                         ())

private:
    // The enabled cameras, in the order they were enabled: main() is asked every frame.
    inline static std::vector<Camera*> enabled_;
};

}  // namespace engine
