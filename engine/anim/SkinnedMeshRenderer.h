#pragma once
#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace engine {

// One shape of a deformable mesh and how strongly it applies (0 = not at all, 100 = fully; the
// value is not limited, the renderer clamps what it draws).
struct BlendShape {
    std::string name;
    float weight = 0.0f;
};
BOOST_DESCRIBE_STRUCT(BlendShape, (), (name, weight))

// A mesh renderer whose shape blends between named targets (a tent's packed amount, a breathing
// loop). The renderer draws the weights; game code reads and writes them by index.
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

    BOOST_DESCRIBE_CLASS(SkinnedMeshRenderer, (Behaviour),
                         (blendShapes, getBlendShapeWeight, setBlendShapeWeight, getBlendShapeIndex), (), ())

private:
    bool valid(int index) const;
};

}  // namespace engine
