#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

#include <boost/describe/class.hpp>

namespace game {

// A test hook: holding "w" sets the animator's "isReached".
class AnimationStateController : public engine::Behaviour {
public:
    void start() override;
    void update() override;

private:
    engine::Ref<engine::Animator> animator;

public:
    BOOST_DESCRIBE_CLASS(AnimationStateController, (engine::Behaviour), (), (), ())
};

}  // namespace game
