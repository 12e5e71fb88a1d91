#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <boost/describe.hpp>

#include <memory>
#include <vector>

namespace engine {

class MeshRenderer;

// The glow that marks a usable object. Highlighted, it lends its glow material to the mesh
// renderers of its object and the children (appended after their own); unhighlighted or
// disabled, it takes the material back. With `applies` off the object is never highlighted.
class OutlineHighlight : public Behaviour {
public:
    bool applies = true;
    // Empty: a warm yellow glow.
    Ref<Material> glowMaterial;

    void setHighlighted(bool on);
    bool highlighted() const { return !lentTo_.empty(); }

    void onDisable() override;

    BOOST_DESCRIBE_CLASS(OutlineHighlight, (Behaviour), (applies, glowMaterial, setHighlighted, highlighted), (), ())

private:
    Ref<Material> glow();
    void takeBack();

    std::shared_ptr<Material> fallback_;
    Ref<Material> lent_;
    std::vector<Ref<MeshRenderer>> lentTo_;
};

}  // namespace engine
