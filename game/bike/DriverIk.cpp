/*
 * Pins the figure's hands and feet to four scene points by inverse kinematics, redone in each
 * animator IK callback so that the limbs follow moving points. The animator found in start and all
 * four points must be set, as they are used unchecked.
 */
#include "game/bike/DriverIk.h"

#include "engine/core/GameObject.h"

#include <utility>

namespace game {

void DriverIk::start() { animator = getComponent<engine::Animator>(); }

void DriverIk::onAnimatorIK(int) {
    using engine::AvatarIKGoal;
    const std::pair<AvatarIKGoal, const engine::Ref<engine::Transform>*> limbs[] = {
        {AvatarIKGoal::RightHand, &IKPoints.rightHand},
        {AvatarIKGoal::LeftHand, &IKPoints.leftHand},
        {AvatarIKGoal::RightFoot, &IKPoints.rightFoot},
        {AvatarIKGoal::LeftFoot, &IKPoints.leftFoot},
    };
    // Full weight makes the goal replace the animated pose instead of blending with it.
    for (const auto& [goal, point] : limbs) {
        animator->setIKPositionWeight(goal, 1.0f);
        animator->setIKRotationWeight(goal, 1.0f);
        animator->setIKPosition(goal, (*point)->position());
        animator->setIKRotation(goal, (*point)->rotation());
    }
}

}  // namespace game
