/*
 * Turns a road network into drawn and solid ground when the component wakes. awake() walks the
 * roads and then the junctions, and each becomes a child of this object with its own renderer and
 * collider. The network has to be assigned before that, since nothing is paved later.
 */
#include "kits/traffic/RoadBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "kits/traffic/TrafficPaint.h"

namespace kits::traffic {
namespace {

// Shared by roads and junctions, so the plates match the bands they cover.
constexpr engine::Color kAsphalt{0.18f, 0.18f, 0.2f, 1.0f};

}  // namespace

void RoadBuilder::awake() {
    if (!network) {
        engine::logError("{}: no road network to pave", gameObject().path());
        return;
    }
    for (const auto& road : network->roads()) paveRoad(road);
    for (const auto& junction : network->junctions()) paveJunction(junction);
}

void RoadBuilder::paveRoad(const Road& road) {
    auto go = engine::GameObject::create("Road " + road.name, &transform());
    // Built asleep: the collider must not enter the world before its triangles are in.
    go->setActive(false);
    go->tag = "street";
    // Children take the builder's layer, so it has to be set before awake() runs.
    go->layer = gameObject().layer;
    auto filter = go->addComponent<engine::MeshFilter>();
    filter->shape = engine::MeshShape::Strip;
    filter->points = road.points;
    filter->width = road.width;
    go->addComponent<engine::MeshRenderer>()->materials = {TrafficPaint::get("Asphalt", kAsphalt)};

    // The collider is the very band that is drawn.
    const auto mesh = engine::ProceduralMesh::strip(road.points, road.width);
    auto collider = go->addComponent<engine::MeshCollider>();
    // Vertices are copied in their order, because the triangle indices below refer to them by
    // position.
    for (const auto& v : mesh->vertices) collider->vertices.push_back(v.position);
    for (auto i : mesh->indices) collider->triangles.push_back(static_cast<int>(i));
    go->setActive(true);
}

void RoadBuilder::paveJunction(const Junction& junction) {
    auto go = engine::GameObject::create("Junction " + junction.name, &transform());
    go->tag = "street";
    go->layer = gameObject().layer;
    go->transform().setLocalPosition(junction.position + glm::vec3(0.0f, junctionLift, 0.0f));
    // The radius becomes a full width: a junction of radius 8 gets a plate 16 across.
    const float across = junction.radius * 2.0f;
    auto filter = go->addComponent<engine::MeshFilter>();
    filter->shape = engine::MeshShape::Cylinder;
    filter->size = {across, 0.02f, across};
    filter->segments = 32;
    go->addComponent<engine::MeshRenderer>()->materials = {TrafficPaint::get("Asphalt", kAsphalt)};
    auto box = go->addComponent<engine::BoxCollider>();
    box->size = {across, 0.2f, across};
    // Lowered by half its height, so the top of the box lies at the lifted origin of the plate and
    // not above it.
    box->center = {0.0f, -0.1f, 0.0f};
}

}  // namespace kits::traffic
