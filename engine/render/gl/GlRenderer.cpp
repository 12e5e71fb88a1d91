/*
 * Runs one frame from start to end. draw() sets up the window's target, gathers the enabled
 * components once, then draws the scene and the particles for each camera in order and the UI
 * last, on top. GL objects are made on the first draw() with an open window. The gathered lists
 * and the statistics are shared by all cameras of the frame.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/anim/AnimationModule.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"

#include <epoxy/gl.h>

namespace engine {

GlRenderer::GlRenderer(WindowHost& host) : host_(host) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::start() {
    started_ = true;
    // Each init() runs on its own line of results rather than in one && chain, so a failure in one
    // does not keep the others from being set up.
    const bool scene = scene_.init(), particles = particles_.init(), ui = ui_.init();
    if (!scene || !particles || !ui) logError("The renderer's shaders did not all build; what they draw is left out");
}

// From the lists the components keep while they are enabled: no walk over the whole scene.
void GlRenderer::collect() {
    frame_.clear();
    frame_.cameras = Camera::enabledCameras();
    frame_.lights = Light::enabledLights();
    for (MeshRenderer* renderer : MeshRenderer::enabledRenderers()) {
        MeshFilter* filter = renderer->filter();
        if (!filter) continue;
        const GameObject& object = renderer->gameObject();
        // The world matrix is taken once here and serves all cameras of the frame.
        frame_.renderables.push_back({filter, renderer, object.layer, object.transform().localToWorldMatrix()});
    }
    particleSystems_.clear();
    if (const AnimationModule* animation = AnimationModule::find()) particleSystems_ = animation->particleSystems();
}

void GlRenderer::draw() {
    if (!host_.isOpen()) return;
    if (!started_) start();
    stats_ = {};
    const glm::ivec2 size = host_.size();
    glBindFramebuffer(GL_FRAMEBUFFER, host_.frameBuffer());
    glViewport(0, 0, size.x, size.y);
    collect();
    const std::vector<Camera*> cameras = Camera::drawOrder(frame_.cameras);
    // With no camera nothing else would clear the target, and the last picture would stay under
    // the UI.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : cameras) {
        scene_.draw(frame_, *camera, size, host_.frameBuffer(), stats_);
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        // Particles follow the camera's own scene, whose depth they are tested against.
        particles_.draw(particleSystems_, *camera, camera->projectionMatrix(aspect) * camera->viewMatrix(), stats_);
        ++stats_.cameras;
    }
    if (UiSystem* ui = UiSystem::current()) {
        ui_.draw(ui->drawLists(), size);
        stats_.drawCalls += ui_.drawCalls();
    }
    // Counted before the errors are reported, so the first frame appears in the log as frame 1.
    ++frames_;
    reportGlErrors();
}

// Once per kind: a driver error repeats every frame and would flood the log.
void GlRenderer::reportGlErrors() {
    // glGetError gives one error at a time, so it is read until none is left; an error left over
    // would be blamed on the next frame.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (reportedErrors_.insert(e).second) logError("OpenGL error 0x{:x} while drawing frame {}", e, frames_);
}

}  // namespace engine
