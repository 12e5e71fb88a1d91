#include "game/bike/BikeAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/bike/BikeControl.h"
#include "game/core/UIManager.h"

#include <glm/geometric.hpp>

namespace game {

using engine::Mathf;

namespace {

void hideWrongWay() {
    auto hud = UIManager::Instance();
    if (hud && hud->WrongDirectionPanel) hud->WrongDirectionPanel->setActive(false);
}

}  // namespace

void BikeAnimation::awake() {
    BikeScript = myBike->gameObject().getComponent<BikeControl>();
    animator = player->gameObject().getComponent<engine::Animator>();
    myPosition = player->localPosition();
    myRotation = player->localRotation();
    DisableRagdoll(true);
    bikeRigidbody = myBike->gameObject().getComponent<engine::Rigidbody>();
}

void BikeAnimation::DisableRagdoll(bool active) {
    if (ragdoll_ == active) return;
    ragdoll_ = active;
    for (auto& body : player->gameObject().getComponentsInChildren<engine::Rigidbody>(true)) {
        body->isKinematic = !active;
        // Thrown, the rider goes on as he rode, with the bike. The motion his bodies carried while
        // seated is the poses they were given, which jump wherever the bike is put (a mission's
        // start, the reset key, re-seating): kept, one such jump threw him at thousands of m/s into
        // the bike and flung it.
        if (active && bikeRigidbody) {
            body->setVelocity(bikeRigidbody->getPointVelocity(body->worldCenterOfMass()));
            body->setAngularVelocity(bikeRigidbody->angularVelocity());
        }
    }
    for (auto& collider : player->gameObject().getComponentsInChildren<engine::Collider>(true)) {
        collider->setEnabled(active);
    }
}

glm::vec3 BikeAnimation::rayDirection() const {
    if (BikeScript->grounded) return eventPoint->forward();
    return glm::normalize(eventPoint->transformDirection({0.0f, -0.25f, 1.0f}));
}

void BikeAnimation::update() {
    const float dt = engine::Time::deltaTime();
    if (timer != 0.0f) timer = Mathf::MoveTowards(timer, 0.0f, dt);
    const glm::vec3 from = eventPoint->position();
    const glm::vec3 direction = rayDirection();
    steadyCar(from, direction);
    checkImpact(from, direction);
    if (timer == 0.0f) reseat();
    if (animator && animator->enabled()) feedAnimator(dt);
}

// Traffic cars the rider rides up to are kept from tipping over.
void BikeAnimation::steadyCar(glm::vec3 from, glm::vec3 direction) {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(from, direction, hit, 3.0f, ~_layerMask)) {
        if (myRigidBody) myRigidBody->constraints = engine::RigidbodyConstraints::None;
        myRigidBody.reset();
        return;
    }
    if (hit.gameObject && hit.gameObject->compareTag("Car")) {
        myRigidBody = hit.gameObject->getComponentInParent<engine::Rigidbody>();
        if (myRigidBody) {
            myRigidBody->constraints =
                engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ;
        }
    }
    hideWrongWay();
}

void BikeAnimation::checkImpact(glm::vec3 from, glm::vec3 direction) {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast(from, direction, hit, 1.0f, ~_layerMask) || BikeScript->speed <= 60.0f) return;
    hideWrongWay();
    if (!hit.gameObject || hit.gameObject->transform().root() == myBike->root()) return;
    if (player->parent()) {
        if (crashSound) crashSound->play();
        player->setParent(nullptr);
    }
    DisableRagdoll(true);
    if (animator) animator->setEnabled(false);
    BikeScript->crash = true;
    timer = RestTime;
}

void BikeAnimation::reseat() {
    if (animator) animator->setEnabled(true);
    DisableRagdoll(false);
    // Every frame while seated: a pose already in place is left alone, so the rider's bones do not
    // count as moved for the physics.
    player->setParent(BikeScript->bikeSetting.MainBody.get());
    if (player->localPosition() != myPosition) player->setLocalPosition(myPosition);
    if (player->localRotation() != myRotation) player->setLocalRotation(myRotation);
    if (!BikeScript->crash) return;
    // Back on the wheels, upright and heading the way the rider faces.
    bikeRigidbody->addForce({0.0f, 100000.0f, 0.0f});
    myBike->setRotation(engine::Rotation::euler(0.0f, transform().eulerAngles().y, 0.0f));
    BikeScript->standOnWheels(~_layerMask);
    BikeScript->crash = false;
}

void BikeAnimation::feedAnimator(float dt) {
    const BikeControl& bike = *BikeScript;
    if (bike.speed > 50.0f && grounded) steer = bike.steer;
    else steer = Mathf::MoveTowards(steer, 0.0f, dt * 10.0f);
    if (bike.grounded) {
        grounded = true;
        groundedTime = 2.0f;
    } else {
        groundedTime = Mathf::MoveTowards(groundedTime, 0.0f, dt * 10.0f);
        if (groundedTime == 0.0f) grounded = false;
    }
    speed = (bike.currentGear <= 0 && bike.Backward) ? -bike.speed : bike.speed;
    animator->setFloat("speed", speed);
    animator->setFloat("right", steer);
    animator->setBool("grounded", grounded);
}

void BikeAnimation::pin(engine::AvatarIKGoal goal, const engine::Ref<engine::Transform>& point, bool pinned) {
    if (pinned && point) {
        animator->setIKPosition(goal, point->position());
        animator->setIKRotation(goal, point->rotation());
        return;
    }
    // Goals outlast the pass, so an unpinned limb would still reach for its last pin; it is held
    // on its animated pose instead.
    for (const auto& limb : animator->limbs) {
        if (limb.goal != goal || !limb.end) continue;
        animator->setIKPosition(goal, limb.end->position());
        animator->setIKRotation(goal, limb.end->rotation());
    }
}

void BikeAnimation::onAnimatorIK(int) {
    if (!animator || !animator->enabled()) return;
    using engine::AvatarIKGoal;
    if (!ikActive) {
        animator->setIKPositionWeight(AvatarIKGoal::RightHand, 0.0f);
        animator->setIKRotationWeight(AvatarIKGoal::RightHand, 0.0f);
        return;
    }
    for (AvatarIKGoal goal :
         {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftFoot}) {
        animator->setIKPositionWeight(goal, 1.0f);
        animator->setIKRotationWeight(goal, 1.0f);
    }
    const bool forward = speed > -1.0f;
    pin(AvatarIKGoal::LeftHand, IKPoints.leftHand, true);
    pin(AvatarIKGoal::RightHand, IKPoints.rightHand, forward);
    pin(AvatarIKGoal::RightFoot, IKPoints.rightFoot, forward);
    // Below speed 30 the left foot follows the animation, as when putting a foot down.
    pin(AvatarIKGoal::LeftFoot, IKPoints.leftFoot, forward && BikeScript->speed > 30.0f);
}

}  // namespace game
