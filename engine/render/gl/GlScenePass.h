#pragma once
#include "engine/render/Material.h"
#include "engine/render/gl/GlBatchBuffer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Light;
class Mesh;
class MeshFilter;
class MeshRenderer;

// What the renderer found in the scene this frame (objects active, components enabled).
struct GlFrameScene {
    struct Renderable {
        MeshFilter* filter = nullptr;
        MeshRenderer* renderer = nullptr;
        int layer = 0;
        glm::mat4 model{1.0f};
    };
    std::vector<Camera*> cameras;
    std::vector<Renderable> renderables;
    std::vector<Light*> lights;

    void clear() {
        cameras.clear();
        renderables.clear();
        lights.clear();
    }
};

struct GlFrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int instances = 0;      // meshes drawn (one per object and material)
    int shadowCasters = 0;
    // Vertices the driver transforms: with a software renderer, most of the frame's CPU time.
    long long vertices = 0;
    long long shadowVertices = 0;
};

// The world as one camera sees it: sky, shadows of the directional light, opaque surfaces
// (batched: one draw per look), glow rims, then transparent surfaces back to front.
class GlScenePass {
public:
    GlScenePass();
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    // Metres in front of the camera whose objects cast and receive the directional light's shadows.
    float shadowDistance = 60.0f;

    bool init();
    // Draws into `target` (already bound), `size` pixels.
    void draw(GlFrameScene& scene, const Camera& camera, glm::ivec2 size, unsigned target, GlFrameStats& stats);
    // Different meshes drawn in the last frame.
    std::size_t meshCount() const;

private:
    enum Shading { kLit, kUnlit, kGlow, kShadingCount };
    struct MeshUniforms {
        int viewProjection = -1, shadowMatrix = -1, textureTransform = -1, inflate = -1;
        int shadows = -1, cameraPosition = -1, lightDirection = -1, lightColor = -1;
        int ambientSky = -1, ambientEquator = -1, ambientGround = -1;
        int fogMode = -1, fogColor = -1, fogParameters = -1;
        int pointCount = -1, pointPosition = -1, pointColor = -1, pointDirection = -1;
    };
    struct Program {
        GlProgram gl;
        MeshUniforms u;
    };
    struct Item {
        const std::shared_ptr<Mesh>* mesh = nullptr;  // the filter's, alive for the frame
        const MeshRenderer* owner = nullptr;
        int slot = 0;  // the owner's material
        int program = 0;  // Shading * 2 + textured
        unsigned texture = 0;
        glm::vec4 textureTransform{1, 1, 0, 0};
        bool receiveShadows = true;
        int transform = 0;  // index into models_
        glm::vec4 color{1.0f};
        float distance = 0.0f;
        int group = 0;  // 0 opaque, 1 glow, 2 transparent: the order they draw in
        std::uint32_t firstIndex = 0, indexCount = 0;  // in the frame's batch
    };
    struct Caster {
        const std::shared_ptr<Mesh>* mesh = nullptr;
        const MeshRenderer* owner = nullptr;
        int transform = 0;
    };
    struct Lighting {
        glm::vec3 direction{0, 1, 0};  // towards the light
        glm::vec3 color{0.0f};
        bool shadows = false;
        glm::mat4 shadowViewProjection{1.0f};
        float shadowReach = 0.0f;  // metres along the light that the shadow map records
        int pointCount = 0;
        std::array<glm::vec4, 8> pointPosition{}, pointColor{}, pointDirection{};
    };

    bool buildPrograms();
    void gather(GlFrameScene& scene, const Camera& camera, const glm::mat4& viewProjection, glm::vec3 eye,
                const Lighting& lighting, float pixelsPerUnit);
    void addItems(const GlFrameScene::Renderable& r, const std::shared_ptr<Mesh>& mesh, int transform, float distance);
    Lighting light(const GlFrameScene& scene, const Camera& camera, glm::vec3 eye);
    void writeBatch();
    // False when nothing was drawn into the shadow map (then nothing is shadowed).
    bool drawShadows(const Lighting& lighting, unsigned target, glm::ivec2 size, GlFrameStats& stats);
    void clearAndSky(const Camera& camera, const glm::mat4& viewProjection, const Lighting& lighting);
    void setFrameUniforms(const glm::mat4& viewProjection, glm::vec3 eye, const Lighting& lighting);
    void drawItems(std::size_t begin, std::size_t end, bool shadowsOn, GlFrameStats& stats);
    void ensureShadowMap();

    std::array<Program, kShadingCount * 2> programs_;
    GlProgram shadowProgram_;
    int shadowViewProjection_ = -1;
    GlProgram skyProgram_;
    int skyInverse_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyGround_ = -1, skySun_ = -1, skySunColor_ = -1;
    unsigned emptyVertexArray_ = 0;
    unsigned shadowFrameBuffer_ = 0, shadowTexture_ = 0;
    bool ready_ = false;

    GlTextureCache textures_;
    GlBatchBuffer batch_;
    PlacedMeshCache placed_;
    std::shared_ptr<Material> defaultMaterial_;

    // Working lists, kept from frame to frame so that a frame allocates nothing once warm.
    std::vector<glm::mat4> models_;
    std::vector<Item> items_;  // opaque, then glow, then transparent
    std::vector<Caster> casters_;
    std::uint32_t casterIndices_ = 0, casterFirstIndex_ = 0;
    std::vector<BatchVertex> batchVertices_;
    std::vector<std::uint32_t> batchIndices_;
    std::vector<std::pair<float, const Light*>> nearLights_;
};

}  // namespace engine
