#pragma once
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

// Per-instance data of a frame's mesh draws: five vec4s per instance (the model matrix's columns
// and the colour), read as instanced vertex attributes 3 to 7.
// Each frame writes a fresh buffer, so the GPU never waits for the last frame to let go of it.
class GlInstanceBuffer {
public:
    static constexpr int kFirstAttribute = 3;
    static constexpr int kVec4sPerInstance = 5;

    GlInstanceBuffer() = default;
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    void upload(const std::vector<glm::vec4>& data);
    // Points the bound vertex array's instance attributes at the instances from `first` on.
    void bind(int first) const;

private:
    unsigned buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace engine
