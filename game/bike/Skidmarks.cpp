/*
 * Stores skid points in a ring buffer and draws them as one mesh of flat strips. Wheels call
 * AddSkidMark during physics steps, passing back the number it last returned, which links the
 * points into trails. That call just fills a slot and sets a flag; lateUpdate then rebuilds the
 * mesh once, however many marks came in.
 */
#include "game/bike/Skidmarks.h"

#include "engine/core/GameObject.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/WheelSkidmarks.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

void Skidmarks::awake() {
    // At least one slot, since mark numbers are taken modulo the size.
    skidmarks.assign(static_cast<std::size_t>(std::max(maxMarks, 1)), markSection{});
    mesh_ = std::make_shared<engine::Mesh>();
    mesh_->dynamic = true;
    if (auto filter = getComponent<engine::MeshFilter>()) filter->setMesh(mesh_);
    // The marks' darkness is in their vertex colours; without a material of its own the renderer
    // would draw them as opaque grey strips, so they get a plain blended one.
    auto renderer = getComponent<engine::MeshRenderer>();
    if (renderer && renderer->materials.empty()) {
        blend_ = std::make_shared<engine::Material>();
        blend_->name = "Skidmarks";
        blend_->shader = engine::ShaderKind::Transparent;
        renderer->materials.push_back(engine::Ref<engine::Material>(blend_));
    }
}

// The mesh is built in world coordinates.
void Skidmarks::start() { transform().setPosition(glm::vec3(0.0f)); }

int Skidmarks::AddSkidMark(glm::vec3 pos, glm::vec3 normal, float intensity, int lastIndex) {
    // Capped because the intensity becomes the vertex alpha. A negative value is turned away
    // before a slot is touched, and the -1 returned makes the caller's next mark start a new
    // trail.
    intensity = std::min(intensity, 1.0f);
    if (intensity < 0.0f) return -1;
    const int size = static_cast<int>(skidmarks.size());
    // Mark numbers keep growing while slots are reused: with 1024 slots, mark 1030 overwrites slot
    // 6, which held mark 6.
    markSection& mark = skidmarks[static_cast<std::size_t>(numMarks % size)];
    mark.pos = pos + normal * groundOffset;
    mark.normal = normal;
    mark.intensity = intensity;
    mark.lastIndex = lastIndex;
    if (lastIndex != -1) {
        markSection& last = skidmarks[static_cast<std::size_t>(lastIndex % size)];
        // A unit vector across the strip, at right angles to both the travel direction and the
        // ground normal. Half the width goes to each side, 0.1375 for the default 0.275.
        const glm::vec3 x = glm::normalize(glm::cross(mark.pos - last.pos, normal));
        mark.posl = mark.pos + x * markWidth * 0.5f;
        mark.posr = mark.pos - x * markWidth * 0.5f;
        mark.tangent = glm::vec4(x, 1.0f);
        // A trail's first point gets its edges from the second one.
        if (last.lastIndex == -1) {
            last.tangent = mark.tangent;
            last.posl = mark.pos + x * markWidth * 0.5f;
            last.posr = mark.pos - x * markWidth * 0.5f;
        }
    }
    updated = true;
    return numMarks++;
}

void Skidmarks::lateUpdate() {
    // Tried again each frame until the scene has at least one wheel collider.
    if (!skidmake) handOutWheelComponents();
    if (!updated) return;
    updated = false;
    rebuildMesh();
}

void Skidmarks::handOutWheelComponents() {
    auto colliders = engine::GameObject::findObjectsOfType<engine::WheelCollider>();
    if (colliders.empty()) return;
    for (auto& collider : colliders) {
        // A wheel that already has the component keeps it, so it does not lay its marks twice.
        if (!collider->getComponent<WheelSkidmarks>()) collider->gameObject().addComponent<WheelSkidmarks>();
    }
    skidmake = true;
}

void Skidmarks::rebuildMesh() {
    mesh_->vertices.clear();
    mesh_->indices.clear();
    mesh_->colors.clear();
    tangents_.clear();
    const int size = static_cast<int>(skidmarks.size());
    const int used = std::min(numMarks, size);
    // Slot order need not follow trail order, as each quad is built from a point and its link
    // alone. With 1024 slots and 1030 marks made, links to mark 6 or lower are skipped.
    for (int i = 0; i < used; ++i) {
        const markSection& p = skidmarks[static_cast<std::size_t>(i)];
        // Skip trail starts and points whose predecessor has been written over.
        if (p.lastIndex == -1 || p.lastIndex <= numMarks - size) continue;
        const markSection& l = skidmarks[static_cast<std::size_t>(p.lastIndex % size)];
        const auto k = static_cast<std::uint32_t>(mesh_->vertices.size());
        mesh_->vertices.push_back({l.posl, l.normal, {0.0f, 0.0f}});
        mesh_->vertices.push_back({l.posr, l.normal, {1.0f, 0.0f}});
        mesh_->vertices.push_back({p.posl, p.normal, {0.0f, 1.0f}});
        mesh_->vertices.push_back({p.posr, p.normal, {1.0f, 1.0f}});
        // Must follow the order of the four vertices above, so that colours and tangents line up
        // with them.
        for (const markSection* s : {&l, &l, &p, &p}) {
            mesh_->colors.push_back(engine::Color{0.0f, 0.0f, 0.0f, s->intensity});
            tangents_.push_back(s->tangent);
        }
        // Two triangles per quad, sharing the edge from k + 1 to k + 2.
        for (std::uint32_t index : {k, k + 2, k + 1, k + 2, k + 3, k + 1}) mesh_->indices.push_back(index);
    }
    mesh_->markChanged();
}

}  // namespace game
