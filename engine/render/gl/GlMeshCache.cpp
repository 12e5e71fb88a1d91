/*
 * Keeps one set of GPU buffers per mesh, keyed by the mesh's address. get() finds or makes the
 * entry, checks that the address still belongs to the same mesh, and calls upload() when the
 * version differs. upload() records the vertex layout once in a vertex array and later only
 * refills the buffers behind it. collect() drops entries whose mesh has died; the weak pointers
 * held here never keep a mesh alive.
 */
#include "engine/render/gl/GlMeshCache.h"

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlContext.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

static_assert(sizeof(Color) == 4 * sizeof(float), "vertex colours upload as four floats");

// Compares the owners' control blocks rather than the addresses, so it still tells two meshes
// apart after the first has died and its address was used again.
bool sameOwner(const std::weak_ptr<Mesh>& a, const std::shared_ptr<Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// Fits `needed` bytes into a buffer of `capacity`, growing with room to spare when the mesh changes often.
void store(GLenum target, std::size_t& capacity, std::size_t needed, const void* data, bool dynamic) {
    if (needed <= capacity && capacity > 0) {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(needed), data);
        return;
    }
    // A dynamic mesh needing 1000 bytes reserves 1500, so it can grow by half before the store is
    // replaced; a static one gets exactly 1000.
    capacity = dynamic ? needed + needed / 2 : needed;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(needed), data);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    if (!GlContext::current()) return;
    for (auto& [key, e] : entries_) release(e);
}

const GlMesh* GlMeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
    auto [it, added] = entries_.try_emplace(mesh.get());
    Entry& e = it->second;
    if (!added && !sameOwner(e.source, mesh)) {
        // Another mesh now lives where a freed one was.
        release(e);
        e = Entry{};
    }
    e.source = mesh;
    // A new or reset entry starts at version ~0u, which differs from the mesh's own version and so
    // brings the first upload.
    if (e.version != mesh->version()) upload(e, *mesh);
    return &e.gl;
}

void GlMeshCache::upload(Entry& e, const Mesh& mesh) {
    if (!e.gl.vertexArray) {
        glGenVertexArrays(1, &e.gl.vertexArray);
        glGenBuffers(1, &e.gl.vertexBuffer);
        glGenBuffers(1, &e.gl.indexBuffer);
        glBindVertexArray(e.gl.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, e.gl.vertexBuffer);
        // The vertex array remembers its index buffer, so the else branch below need not bind it
        // again. The GL_ARRAY_BUFFER binding is not remembered and is made anew there.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gl.indexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    } else {
        glBindVertexArray(e.gl.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, e.gl.vertexBuffer);
    }
    // Vertices go first, because uploadColors() rebinds GL_ARRAY_BUFFER to the colour buffer.
    store(GL_ARRAY_BUFFER, e.vertexBytes, mesh.vertices.size() * sizeof(MeshVertex), mesh.vertices.data(), mesh.dynamic);
    store(GL_ELEMENT_ARRAY_BUFFER, e.indexBytes, mesh.indices.size() * sizeof(std::uint32_t), mesh.indices.data(), mesh.dynamic);
    uploadColors(e, mesh);
    // Unbound so that a later index buffer binding elsewhere does not change this mesh's vertex
    // array.
    glBindVertexArray(0);
    e.gl.indexCount = static_cast<int>(mesh.indices.size());
    e.gl.vertexCount = static_cast<int>(mesh.vertices.size());
    e.version = mesh.version();
}

// Expects the mesh's vertex array bound.
void GlMeshCache::uploadColors(Entry& e, const Mesh& mesh) {
    if (!mesh.hasColors()) {
        // A mesh that lost its colours keeps its colour buffer for later; just the attribute is
        // switched off.
        glDisableVertexAttribArray(kColorAttribute);
        return;
    }
    if (!e.gl.colorBuffer) glGenBuffers(1, &e.gl.colorBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, e.gl.colorBuffer);
    store(GL_ARRAY_BUFFER, e.colorBytes, mesh.colors.size() * sizeof(Color), mesh.colors.data(), mesh.dynamic);
    glEnableVertexAttribArray(kColorAttribute);
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(Color)), nullptr);
}

void GlMeshCache::release(Entry& e) {
    if (!e.gl.vertexArray) return;
    glDeleteVertexArrays(1, &e.gl.vertexArray);
    glDeleteBuffers(1, &e.gl.vertexBuffer);
    glDeleteBuffers(1, &e.gl.indexBuffer);
    if (e.gl.colorBuffer) glDeleteBuffers(1, &e.gl.colorBuffer);
    // Zeroed names make a second release() do nothing and make upload() build everything again.
    e.gl = {};
}

void GlMeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            release(it->second);
            // erase() hands back the next entry, so the iterator moves on here without the
            // increment below.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
