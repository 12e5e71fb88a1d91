#pragma once
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <boost/describe.hpp>

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

// One shape of a deformable mesh and how strongly it applies (0 = not at all, 100 = fully; the
// value is not limited, the renderer clamps what it draws). The shape itself is the mesh scaled
// by `scale` and then moved by `offset`, in the mesh's own space: a tent packed flat, a chest that
// swells.
struct BlendShape {
    std::string name;
    float weight = 0.0f;
    glm::vec3 scale{1.0f};
    glm::vec3 offset{0.0f};
};
BOOST_DESCRIBE_STRUCT(BlendShape, (), (name, weight, scale, offset))

// A mesh renderer whose shape blends between named targets (a tent's packed amount, a breathing
// loop). Game code reads and writes the weights by index; after the frame's animation the
// object's MeshFilter gets its own copy of its mesh, reshaped whenever the weights have changed.
class SkinnedMeshRenderer : public Behaviour {
public:
    std::vector<BlendShape> blendShapes;

    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // 0 (and a logged error) for an index the mesh does not have.
    float getBlendShapeWeight(int index) const;
    // An index the mesh does not have is a logged error and changes nothing.
    void setBlendShapeWeight(int index, float weight);
    // -1 when no shape has that name.
    int getBlendShapeIndex(const std::string& name) const;

    void lateUpdate() override;

    BOOST_DESCRIBE_CLASS(SkinnedMeshRenderer, (Behaviour),
                         (blendShapes, getBlendShapeWeight, setBlendShapeWeight, getBlendShapeIndex), (), ())

private:
    bool valid(int index) const;
    bool weightsChanged() const;
    void reshape();

    std::shared_ptr<Mesh> base_;
    std::shared_ptr<Mesh> shaped_;
    std::vector<BlendShape> drawn_;
};

}  // namespace engine
