#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A prop that bursts into debris and flames once it has taken all the damage it can, or when
// something on the striking layer runs into it. It then vanishes, and may come back later.
class Destroyable : public engine::Behaviour {
public:
    static constexpr int kStrikingLayer = 9;

    bool removeAfterUse = false;
    bool isReuse = false;
    float waitForReuse = 100.0f;
    std::vector<engine::Ref<engine::GameObject>> destroy_templates;
    std::vector<engine::Ref<engine::Transform>> explode_points;
    engine::Ref<engine::GameObject> explosion_particles;
    float totalDamageValue = 100.0f;

    void Take_Damage(float current_damage);
    void StartExplosion();

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

    bool struck() const { return once; }

private:
    void strikeContact(const engine::GameObject& other);
    engine::Routine strike();
    engine::Routine restore();
    void showProp(bool shown);

    bool once = false;

public:
    BOOST_DESCRIBE_CLASS(Destroyable, (engine::Behaviour),
                         (removeAfterUse, isReuse, waitForReuse, destroy_templates, explode_points,
                          explosion_particles, totalDamageValue, StartExplosion),
                         (), ())
};

}  // namespace game
