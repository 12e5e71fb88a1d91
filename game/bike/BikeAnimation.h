#pragma once
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <boost/describe/class.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace game {

class BikeControl;

// Where the rider's hands and feet are pinned.
struct IKPointsClass {
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightFoot;
    engine::Ref<engine::Transform> leftFoot;
};
BOOST_DESCRIBE_STRUCT(IKPointsClass, (), (rightHand, leftHand, rightFoot, leftFoot))

// The rider on the bike: feeds the animator, pins hands and feet to the bars and pegs, throws the
// rider off as a ragdoll on a frontal impact above speed 60 and re-seats him after RestTime.
// Sits on the rider's object, beside its animator.
class BikeAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    bool ikActive = false;
    float RestTime = 5.0f;
    IKPointsClass IKPoints;
    engine::Ref<engine::Transform> myBike;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> eventPoint;
    engine::Ref<engine::Transform> leftEventpoint;
    engine::Ref<engine::Transform> rightEventpoint;
    engine::Ref<engine::AudioSource> crashSound;
    int _layerMask = 0;
    engine::Ref<engine::Rigidbody> bikeRigidbody;
    engine::Ref<BikeControl> BikeScript;
    glm::vec3 myPosition{0.0f};
    glm::quat myRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float timer = 0.0f;
    float steer = 0.0f;
    float speed = 0.0f;
    float groundedTime = 0.0f;
    bool grounded = true;
    engine::Ref<engine::Rigidbody> myRigidBody;

    void awake() override;
    void update() override;
    void onAnimatorIK(int layer) override;

    // true: a limp physical ragdoll; false: the animated rider without colliders.
    void DisableRagdoll(bool active);

private:
    glm::vec3 rayDirection() const;
    void steadyCar(glm::vec3 from, glm::vec3 direction);
    void checkImpact(glm::vec3 from, glm::vec3 direction);
    void reseat();
    void feedAnimator(float dt);
    // To its point when pinned, otherwise where the animation puts the limb.
    void pin(engine::AvatarIKGoal goal, const engine::Ref<engine::Transform>& point, bool pinned);

    // What the rider's limbs were last set to: re-seating asks every frame, and only a change
    // needs the walk over his bones.
    std::optional<bool> ragdoll_;

public:
    BOOST_DESCRIBE_CLASS(BikeAnimation, (engine::Behaviour),
                         (animator, ikActive, RestTime, IKPoints, myBike, player, eventPoint, leftEventpoint,
                          rightEventpoint, crashSound, _layerMask, bikeRigidbody, BikeScript, myPosition, myRotation,
                          timer, steer, speed, groundedTime, grounded, myRigidBody, DisableRagdoll),
                         (), ())
};

}  // namespace game
