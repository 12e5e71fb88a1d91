#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <boost/describe.hpp>

#include <vector>

namespace engine {

class MeshFilter;

// Draws its object's MeshFilter mesh once per material, in list order (a highlight appends its
// glow material, which then draws over the others). Without any material the mesh draws grey.
class MeshRenderer : public Behaviour {
public:
    std::vector<Ref<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // The first material; empty when there is none.
    Ref<Material> material() const;
    // The enabled mesh filter of the same object; null when there is none.
    MeshFilter* filter();

    // The renderers that draw: enabled, on objects active in the hierarchy. The renderer reads
    // this instead of walking the whole scene every frame.
    static const std::vector<MeshRenderer*>& enabledRenderers() { return enabled_; }

    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(MeshRenderer, (Behaviour), (materials, castShadows, receiveShadows), (), ())

private:
    inline static std::vector<MeshRenderer*> enabled_;
    Ref<MeshFilter> filter_;  // found once; looked up again when it goes or is switched off
};

}  // namespace engine
