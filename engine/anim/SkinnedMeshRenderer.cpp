#include "engine/anim/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"

namespace engine {

bool SkinnedMeshRenderer::valid(int index) const {
    if (index >= 0 && index < blendShapeCount()) return true;
    logError("{}: blend shape index {} is out of range (the mesh has {})", describe(), index, blendShapeCount());
    return false;
}

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
    return valid(index) ? blendShapes[index].weight : 0.0f;
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (valid(index)) blendShapes[index].weight = weight;
}

int SkinnedMeshRenderer::getBlendShapeIndex(const std::string& name) const {
    for (int i = 0; i < blendShapeCount(); ++i)
        if (blendShapes[i].name == name) return i;
    return -1;
}

}  // namespace engine
