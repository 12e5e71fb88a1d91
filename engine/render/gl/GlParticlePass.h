#pragma once
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlVertexArray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

class Camera;
class ParticleSystem;
struct GlFrameStats;

// Every live particle as a soft round billboard facing the camera, all in one draw, blended
// over the world without writing depth.
class GlParticlePass {
public:
    GlParticlePass() = default;
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    bool init();
    void draw(const std::vector<ParticleSystem*>& systems, const Camera& camera, const glm::mat4& viewProjection,
              GlFrameStats& stats);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 corner;
        glm::vec4 color;
    };

    void ensureIndices(std::size_t quads);

    GlProgram program_;
    int viewProjection_ = -1;
    GlVertexArray array_;
    std::size_t vertexCapacity_ = 0, quadCapacity_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
