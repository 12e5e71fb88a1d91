/*
 * Builds one child object for a primitive: its pose is set relative to the parent, the shape and
 * size go to a mesh filter, and `paint` becomes the renderer's only material.
 */
#include "kits/traffic/ModelPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"

namespace kits::traffic {

engine::Ref<engine::GameObject> ModelPart::add(engine::Transform& parent, const char* name, engine::MeshShape shape,
                                               glm::vec3 position, glm::vec3 size, engine::Ref<engine::Material> paint,
                                               glm::vec3 euler) {
    // The parent is given at creation, so the local position and rotation set next are relative to
    // it.
    auto go = engine::GameObject::create(name, &parent);
    go->transform().setLocalPosition(position);
    go->transform().setLocalRotation(engine::Rotation::euler(euler));
    auto filter = go->addComponent<engine::MeshFilter>();
    filter->shape = shape;
    filter->size = size;
    go->addComponent<engine::MeshRenderer>()->materials = {paint};
    return go;
}

}  // namespace kits::traffic
