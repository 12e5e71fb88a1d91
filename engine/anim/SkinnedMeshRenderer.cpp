/*
 * Deforms a mesh on the CPU according to blend shape weights. Each lateUpdate compares the current
 * shapes with those last drawn and rebuilds the vertices only if something differs. The first
 * rebuild keeps the filter's mesh as base_ and gives the filter a private copy, and later rebuilds
 * start again from base_.
 */
#include "engine/anim/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>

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

bool SkinnedMeshRenderer::weightsChanged() const {
    // Catches added or removed shapes and keeps the indexing below in range. Names are not
    // compared, since they do not affect the geometry.
    if (drawn_.size() != blendShapes.size()) return true;
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        const BlendShape& a = drawn_[i];
        const BlendShape& b = blendShapes[i];
        if (a.weight != b.weight || a.scale != b.scale || a.offset != b.offset) return true;
    }
    return false;
}

void SkinnedMeshRenderer::lateUpdate() {
    if (!shaped_ || weightsChanged()) reshape();
}

void SkinnedMeshRenderer::reshape() {
    auto filter = getComponent<MeshFilter>();
    // Without a filter or a mesh, shaped_ stays null, so lateUpdate tries again next frame.
    if (!filter) return;
    if (!shaped_) {
        base_ = filter->mesh();
        if (!base_) return;
        shaped_ = std::make_shared<Mesh>();
        shaped_->name = base_->name;
        shaped_->indices = base_->indices;
        shaped_->colors = base_->colors;
        shaped_->dynamic = true;
        filter->setMesh(shaped_);
    }
    drawn_ = blendShapes;
    // Starting from the base keeps the deformation from piling up with each rebuild.
    shaped_->vertices = base_->vertices;
    for (const BlendShape& shape : blendShapes) {
        const float w = std::clamp(shape.weight, 0.0f, 100.0f) / 100.0f;
        if (w == 0.0f) continue;
        const glm::vec3 scale = glm::mix(glm::vec3(1.0f), shape.scale, w);
        for (std::size_t i = 0; i < shaped_->vertices.size(); ++i) {
            MeshVertex& v = shaped_->vertices[i];
            const glm::vec3 from = base_->vertices[i].position;
            // The shift is taken from the base position, so several shapes add up whatever their
            // order. With scale 0.5, no offset and weight 50, a coordinate of 2 moves by 0.5 * (1
            // - 2) to 1.5.
            v.position += w * (from * shape.scale + shape.offset - from);
            // A squashed surface tilts its normals the other way.
            v.normal = glm::normalize(v.normal / glm::max(glm::abs(scale), glm::vec3(1e-3f)));
        }
    }
    shaped_->markChanged();
}

}  // namespace engine
