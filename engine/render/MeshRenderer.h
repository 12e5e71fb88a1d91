#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <boost/describe.hpp>

#include <vector>

namespace engine {

// Draws its object's MeshFilter mesh once per material, in list order (a highlight appends its
// glow material, which then draws over the others). Without any material the mesh draws grey.
class MeshRenderer : public Behaviour {
public:
    std::vector<Ref<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material; empty when there is none.
    Ref<Material> material() const;

    BOOST_DESCRIBE_CLASS(MeshRenderer, (Behaviour), (materials, castShadows, receiveShadows), (), ())
};

}  // namespace engine
