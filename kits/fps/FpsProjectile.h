#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace kits::fps {

class FpsHud;

// An arrow or dart in flight: it flies along its velocity, drops under gravity, points where it
// goes and sticks in the first thing it meets. A character on the damage layer takes its damage.
class FpsProjectile : public engine::Behaviour {
public:
    static constexpr int kDamageLayer = 13;

    float damage = 50.0f;
    // Shows the hit marker when a character is hit; set by the weapon that launched it.
    engine::Ref<FpsHud> hud;
    float gravityScale = 1.0f;
    // Seconds it stays in the world, flying or stuck.
    float lifeTime = 10.0f;
    int hitMask = engine::Physics::kDefaultRaycastLayers;

    void launch(glm::vec3 velocity, const engine::Ref<engine::GameObject>& shooter);
    glm::vec3 velocity() const { return velocity_; }
    bool stuck() const { return stuck_; }

    void fixedUpdate() override;

private:
    void hit(const engine::RaycastHit& hit);

    glm::vec3 velocity_{0.0f};
    engine::Ref<engine::GameObject> shooter_;
    bool stuck_ = false;
    float age_ = 0.0f;

public:
    BOOST_DESCRIBE_CLASS(FpsProjectile, (engine::Behaviour), (damage, hud, gravityScale, lifeTime, hitMask), (), ())
};

}  // namespace kits::fps
