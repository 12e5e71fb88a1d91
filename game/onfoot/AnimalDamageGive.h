#pragma once
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace engine {
class GameObject;
}

namespace game {

class AnimalAI;

// On an animal's contact colliders (jaws, tusks, horns): every new touch of the on-foot player,
// solid or trigger, hurts the player while the animal lives.
class AnimalDamageGive : public engine::Behaviour {
public:
    float damageValue = 0.0f;
    engine::Ref<AnimalAI> _animalAI;

    void onEnable() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void touched(engine::GameObject& other);
    bool reportedNoAnimal_ = false;

public:
    BOOST_DESCRIBE_CLASS(AnimalDamageGive, (engine::Behaviour), (damageValue, _animalAI), (), ())
};

}  // namespace game
