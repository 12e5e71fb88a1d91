#pragma once
#include "engine/anim/Animator.h"
#include "game/onfoot/BasicCheractor.h"

namespace game {

// An animal of the world. So far: its health, its death flag and its animator, which the bike
// uses when it runs one over.
class AnimalAI : public BasicCheractor {
public:
    bool _isDie = false;

    void onEnable() override;
    engine::Ref<engine::Animator> animator() const { return _anim; }

private:
    engine::Ref<engine::Animator> _anim;

public:
    BOOST_DESCRIBE_CLASS(AnimalAI, (BasicCheractor), (_isDie), (), ())
};

}  // namespace game
