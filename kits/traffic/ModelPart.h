#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kits::traffic {

// One painted primitive of a traffic model (a car's body, a walker's arm), placed in its parent's
// space; the traffic's models are built from these and have no meshes of their own.
class ModelPart {
public:
    static engine::Ref<engine::GameObject> add(engine::Transform& parent, const char* name, engine::MeshShape shape,
                                               glm::vec3 position, glm::vec3 size, engine::Ref<engine::Material> paint,
                                               glm::vec3 euler = glm::vec3(0.0f));
};

}  // namespace kits::traffic
