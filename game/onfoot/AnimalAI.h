#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "game/onfoot/AnimalBehaviour.h"
#include "game/onfoot/BasicCheractor.h"

namespace game {

// An animal of the hunting ground. It wanders between the waypoints of its area; with the player
// near, a curious one runs between them and an attacking one chases the player and stands to bite
// once close. Weapons and the bike hurt it; it bleeds, dies, and after a weapon kill leaves its meat.
class AnimalAI : public BasicCheractor {
public:
    AnimalBehaviour _animalBehaviour = AnimalBehaviour::curious;
    // Its children are the waypoints of the animal's area.
    engine::Ref<engine::Transform> waypoints;
    engine::Ref<engine::Transform> _currentPoint;
    int _currentWaypointIndex = 0;
    float _speed = 0.0f;
    bool playerInRange = false;
    engine::Ref<engine::GameObject> meatPiece;
    bool _isDie = false;

    void StartMoving();
    void Take_Damage(glm::vec3 point, int damage, bool isGun) override;
    void DestroyAfter();
    void TogglePlayerInrange(bool _value);

    engine::Ref<engine::Animator> animator() const { return _anim; }
    bool moving() const { return _movementHandle.running(); }

    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine _MovingToNextWaypoint();
    bool chooseWaypoint();
    // One frame of the phase the animal is in; false when the sequence stops.
    bool stepTowardsTarget(float dt);
    void moveTowardsTarget(float dt);
    void setAnimation(bool walking, bool running, bool attacking);
    void die(bool isGun);
    void bleed(glm::vec3 point);
    bool gameOver() const;

    engine::Ref<engine::Animator> _anim;
    engine::RoutineHandle _movementHandle;
    float _waitTime = 0.5f;
    bool once = false;
    bool isKillWithGun = false;
    bool reportedNoAnimator_ = false;
    bool reportedNoWaypoints_ = false;

public:
    BOOST_DESCRIBE_CLASS(AnimalAI, (BasicCheractor),
                         (_animalBehaviour, waypoints, _currentPoint, _currentWaypointIndex, _speed, playerInRange,
                          meatPiece, _isDie, StartMoving, DestroyAfter, TogglePlayerInrange),
                         (), ())
};

}  // namespace game
