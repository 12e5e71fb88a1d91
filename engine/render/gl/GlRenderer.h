#pragma once
#include "engine/core/EngineModule.h"
#include "engine/render/gl/GlParticlePass.h"
#include "engine/render/gl/GlScenePass.h"
#include "engine/render/gl/GlUiPass.h"

#include <cstdint>
#include <set>
#include <vector>

namespace engine {

class ParticleSystem;
class WindowHost;

// Draws the frame into the window host's frame target: every camera of an active object by
// depth (the highest last), each with the world, its shadows and the particles, then the UI
// canvases over everything. The scene's render settings apply when it loads.
class GlRenderer : public EngineModule {
public:
    explicit GlRenderer(WindowHost& host);
    ~GlRenderer() override;

    void draw() override;

    // Metres in front of the camera that receive the directional light's shadows (0: none).
    void setShadowDistance(float metres) { scene_.shadowDistance = metres; }
    const GlFrameStats& lastFrame() const { return stats_; }
    // Different meshes in the last frame's drawing.
    std::size_t meshCount() const { return scene_.meshCount(); }

private:
    void start();
    void collect();
    void reportGlErrors();

    WindowHost& host_;
    GlScenePass scene_;
    GlParticlePass particles_;
    GlUiPass ui_;
    GlFrameScene frame_;
    std::vector<ParticleSystem*> particleSystems_;
    GlFrameStats stats_;
    std::uint64_t frames_ = 0;
    bool started_ = false;
    std::set<unsigned> reportedErrors_;
};

}  // namespace engine
