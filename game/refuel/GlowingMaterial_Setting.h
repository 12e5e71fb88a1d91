#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

// On the bike's fuel cork: while the pump nozzle is in hand the cork's renderers carry the glow
// material, so the player sees where the nozzle goes. The glow is the one the usable objects'
// highlight lends (ReferenceManager.outlineAnimObject).
class GlowingMaterial_Setting : public engine::Behaviour {
public:
    engine::Ref<engine::Material> _Glow;
    engine::Ref<engine::OutlineHighlight> _outAnim;
    std::vector<engine::Ref<engine::MeshRenderer>> all_Renders;

    // The name the glow material goes by; a renderer carrying one already glows.
    static constexpr const char* glowName = "GlowShader";

    void awake() override;
    void onEnable() override;

    void Add_Glowing();
    void Remove_Glowing();

    // Whether the material is a glow by its name (with or without its resource folder).
    static bool isGlow(const engine::Ref<engine::Material>& material);

    BOOST_DESCRIBE_CLASS(GlowingMaterial_Setting, (engine::Behaviour), (_Glow, _outAnim, all_Renders, Add_Glowing,
                                                                        Remove_Glowing),
                         (), ())

private:
    void takeOutlineAnim();
};

}  // namespace game
