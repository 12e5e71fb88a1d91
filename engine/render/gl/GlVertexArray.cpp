/*
 * Wraps a vertex array object and its buffers: create() once, floatAttribute() for each field
 * while they are still bound, then bind() before an upload or draw.
 */
#include "engine/render/gl/GlVertexArray.h"

#include "engine/render/gl/GlContext.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {

GlVertexArray::~GlVertexArray() {
    if (!GlContext::current()) return;
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void GlVertexArray::create(std::size_t stride, bool indexed) {
    stride_ = static_cast<int>(stride);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    if (indexed) glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (indexed) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
}

void GlVertexArray::floatAttribute(unsigned index, int size, std::size_t offset) const {
    glEnableVertexAttribArray(index);
    // Records the buffer bound to GL_ARRAY_BUFFER at this moment, together with the layout.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride_, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset)));
}

void GlVertexArray::bind() const {
    glBindVertexArray(vertexArray_);
    // The array object does not keep this binding, and uploads through GL_ARRAY_BUFFER need it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
}

}  // namespace engine
