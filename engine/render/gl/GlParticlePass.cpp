/*
 * Turns the live particles of the systems a camera sees into quads facing that camera and draws
 * them with one indexed call. init() builds the shader and the vertex layout; draw() rebuilds the
 * quads on the CPU for the given camera, uploads them, and lets ensureIndices() extend the shared
 * index list if needed. It tests against the depth already in the target, so the solid world has
 * to be drawn before it.
 */
#include "engine/render/gl/GlParticlePass.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlScenePass.h"
#include "engine/render/gl/GlShaderSources.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <cstdint>

namespace engine {

bool GlParticlePass::init() {
    if (!program_.build("particles", GlShaderSources::particleVertex(), GlShaderSources::particleFragment())) return false;
    viewProjection_ = program_.uniform("u_viewProjection");
    array_.create(sizeof(Vertex), true);
    array_.floatAttribute(0, 3, offsetof(Vertex, position));
    array_.floatAttribute(1, 2, offsetof(Vertex, corner));
    array_.floatAttribute(2, 4, offsetof(Vertex, color));
    glBindVertexArray(0);
    return true;
}

// Quads share one index list; it grows when more particles live than ever before.
void GlParticlePass::ensureIndices(std::size_t quads) {
    if (quads <= quadCapacity_) return;
    // Grows by half again: 100 quads make room for 150, which is 900 indices.
    quadCapacity_ = quads + quads / 2;
    std::vector<std::uint32_t> indices;
    indices.reserve(quadCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadCapacity_; ++q) {
        // Quad 1 starts at vertex 4 and gives the triangles 4, 5, 6 and 4, 6, 7. The pattern
        // relies on draw() pushing the corners in order around the quad.
        const std::uint32_t v = q * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

void GlParticlePass::draw(const std::vector<ParticleSystem*>& systems, const Camera& camera, const glm::mat4& viewProjection,
                          GlFrameStats& stats) {
    if (!program_.valid()) return;
    // Clearing keeps the vector's memory, so a steady number of particles allocates nothing here.
    vertices_.clear();
    const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
    for (const ParticleSystem* s : systems) {
        if (!camera.seesLayer(s->gameObject().layer)) continue;
        for (const Particle& p : s->particles()) {
            // Half the size to either side of the centre: a particle of size 2 reaches 1 unit
            // along each camera axis.
            const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const glm::vec4 c{p.color.r, p.color.g, p.color.b, p.color.a};
            vertices_.push_back({p.position - r - u, {-1, -1}, c});
            vertices_.push_back({p.position + r - u, {1, -1}, c});
            vertices_.push_back({p.position + r + u, {1, 1}, c});
            vertices_.push_back({p.position - r + u, {-1, 1}, c});
        }
    }
    if (vertices_.empty()) return;
    array_.bind();
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > vertexCapacity_) vertexCapacity_ = bytes + bytes / 2;
    // A new store each frame: the last frame may still be reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    const std::size_t quads = vertices_.size() / 4;
    // Comes after array_.bind(), because the index buffer it fills is the one belonging to the
    // bound vertex array.
    ensureIndices(quads);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Particles are hidden by nearer surfaces but do not hide one another, since they are not
    // sorted by depth.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    // Writing goes back on because glClear leaves the depth buffer alone while the mask is off.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
