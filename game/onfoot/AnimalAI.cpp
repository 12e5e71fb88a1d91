/*
 * Moves an animal about its area and handles its wounds and death. Enabling it starts a movement
 * routine that picks a random waypoint, steps towards it each frame, idles on arrival and then
 * starts a fresh routine. Each step chooses between walking, running about and chasing the player
 * from playerInRange and the animal's behaviour. Damage that uses up the health stops the routine
 * and schedules the removal, where a gun kill leaves meat and hands the player over to picking it
 * up.
 */
#include "game/onfoot/AnimalAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vec.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/economy/EconomyManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/BloodReactivator.h"
#include "kits/fps/FpsWeapons.h"

#include <glm/geometric.hpp>

namespace game {
namespace {

// Smaller than kBiteDistance, so a chasing animal stops to attack before it counts as arrived. The
// player coming closer than this still counts as arrival, because the player is then the current
// target.
constexpr float kReachedDistance = 0.6f;
constexpr float kWalkSpeed = 1.0f;
constexpr float kRunSpeed = 5.0f;
constexpr float kBiteDistance = 2.0f;
constexpr int kAttackInstruction = 11;
constexpr int kMeatInstruction = 15;
constexpr float kRemoveAfterDeathSeconds = 2.5f;
constexpr int kKillCash = 50;
constexpr int kKillXp = 10;

engine::Ref<engine::Transform> fpsPlayerTransform() {
    auto refs = ReferenceManager::Instance();
    if (!refs || !refs->FpsPlayer) return {};
    return refs->FpsPlayer->transformRef();
}

}  // namespace

// Children may still be activating at this point, so inactive ones are searched too.
void AnimalAI::onEnable() {
    _anim = getComponentInChildren<engine::Animator>(true);
    if (!_anim && !reportedNoAnimator_) {
        reportedNoAnimator_ = true;
        engine::logError("AnimalAI at {}: no animator on the animal or its children, it moves without animating",
                         gameObject().path());
    }
    if (waypoints) StartMoving();
}

// Stopping here keeps a later onEnable from finding an old routine still moving the animal.
void AnimalAI::onDisable() { stopRoutine(_movementHandle); }

void AnimalAI::StartMoving() {
    stopRoutine(_movementHandle);
    _movementHandle = startRoutine(_MovingToNextWaypoint());
}

void AnimalAI::TogglePlayerInrange(bool _value) { playerInRange = _value; }

engine::Routine AnimalAI::_MovingToNextWaypoint() {
    if (!chooseWaypoint()) co_return;
    while (true) {
        if (!_currentPoint) co_return;
        if (glm::distance(transform().position(), _currentPoint->position()) <= kReachedDistance) {
            setAnimation(false, false, false);  // Idle
            co_await engine::WaitForSeconds{_waitTime};
            // The fresh sequence runs at once up to its first wait, so it holds the handle from here.
            _movementHandle = startRoutine(_MovingToNextWaypoint());
            co_return;
        }
        // Game over ends the routine here without touching the animator, so the last animation
        // flags stay set.
        if (_isDie || gameOver()) co_return;
        if (!stepTowardsTarget(engine::Time::deltaTime())) co_return;
        co_await engine::WaitForNextFrame{};
    }
}

bool AnimalAI::chooseWaypoint() {
    const int count = waypoints ? static_cast<int>(waypoints->children().size()) : 0;
    if (count == 0) {
        if (!reportedNoWaypoints_) {
            reportedNoWaypoints_ = true;
            engine::logError("AnimalAI at {}: its area has no waypoints, it stands still", gameObject().path());
        }
        return false;
    }
    // The index is used unchecked on the next line, so with 4 waypoints it must be 0 to 3. The
    // same waypoint may come up twice running, which gives another idle wait on the spot.
    _currentWaypointIndex = engine::Random::range(0, count);
    _currentPoint = waypoints->children()[static_cast<std::size_t>(_currentWaypointIndex)]->gameObject().transformRef();
    return true;
}

bool AnimalAI::stepTowardsTarget(float dt) {
    if (!waypoints) return false;
    const auto& points = waypoints->children();
    const auto index = static_cast<std::size_t>(_currentWaypointIndex);
    if (index >= points.size()) return false;  // the area lost its waypoints
    if (!playerInRange) {  // Wondering
        // Set again on every wandering step, because a chase may have left the player as the
        // target; the animal so returns to the waypoint it had chosen.
        _currentPoint = points[index]->gameObject().transformRef();
        once = false;
        _speed = kWalkSpeed;
        setAnimation(true, false, false);
        moveTowardsTarget(dt);
        return true;
    }
    if (_animalBehaviour == AnimalBehaviour::curious) {  // Chasing: running about its area
        _speed = kRunSpeed;
        setAnimation(false, true, false);
        // The waypoint is taken once per spell of the player being in range; wandering clears the
        // flag for the next one.
        if (!once) {
            _currentPoint = points[index]->gameObject().transformRef();
            once = true;
        }
        moveTowardsTarget(dt);
        return true;
    }
    _speed = kRunSpeed;
    // Without an on-foot player the earlier target is kept, so _currentPoint is never emptied
    // here.
    if (auto player = fpsPlayerTransform()) _currentPoint = player;
    if (glm::distance(transform().position(), _currentPoint->position()) < kBiteDistance) {  // Attacking
        if (auto instructions = InstructionManager::Instance()) instructions->ShowSimpleInstrucion(kAttackInstruction);
        setAnimation(false, false, true);
        return true;
    }
    setAnimation(false, true, false);  // Chasing the player
    moveTowardsTarget(dt);
    return true;
}

void AnimalAI::moveTowardsTarget(float dt) {
    const glm::vec3 target = _currentPoint->position();
    // The step is capped at the target: running at 5 with a frame of 0.02 s covers 0.1, or less if
    // the target is nearer.
    const glm::vec3 position = engine::Vec::moveTowards(transform().position(), target, _speed * dt);
    // The target is taken at the animal's own height, so it turns only about the vertical and does
    // not tilt on slopes.
    const glm::vec3 level{target.x, position.y, target.z};
    const glm::vec3 facing = level - position;
    // Straight above, below or on the target there is no direction to look in, so the old rotation
    // stays. The limit is a squared length: 1e-8 means 0.0001.
    if (glm::dot(facing, facing) <= 1e-8f) {
        transform().setPosition(position);
        return;
    }
    transform().setPositionAndRotation(position, engine::Rotation::lookRotation(facing));
}

// Callers set at most one flag; all three false is the idle pose.
void AnimalAI::setAnimation(bool walking, bool running, bool attacking) {
    if (!_anim) return;
    _anim->setBool("Attacking", attacking);
    _anim->setBool("Walking", walking);
    _anim->setBool("Running", running);
}

bool AnimalAI::gameOver() const {
    auto levels = LevelManager::Instance();
    return levels && levels->isGameOver;
}

void AnimalAI::Take_Damage(glm::vec3 point, int damage, bool isGun) {
    // Blood shows even on a dead animal, but the check after it lets die() run only once. Health
    // of 30 hit for 30 reaches 0 and kills.
    bleed(point);
    if (_isDie) return;
    health -= damage;
    if (health > 0) return;
    die(isGun);
}

void AnimalAI::bleed(glm::vec3 point) {
    auto refs = ReferenceManager::Instance();
    if (!refs || !refs->bloodParticle) return;
    engine::GameObject& blood = *refs->bloodParticle;
    // One blood object serves all hits: switching it off and on at the new point restarts it
    // there, taking it away from an earlier wound.
    blood.setActive(false);
    blood.transform().setPosition(point);
    blood.setActive(true);
    if (auto reactivator = blood.getComponent<BloodReactivator>()) reactivator->PlayBlood();
}

void AnimalAI::die(bool isGun) {
    isKillWithGun = isGun;
    stopRoutine(_movementHandle);
    _isDie = true;
    if (_anim) _anim->setTrigger("Dead");
    // Only a kill without a gun is paid here, at once; a gun kill gives its meat in DestroyAfter
    // instead.
    if (!isGun) {
        if (auto economy = EconomyManager::Instance()) economy->AddAmount(kKillCash, kKillXp, false, false);
    }
    // The method is named by a string, so both must be renamed together. The delay leaves the body
    // in place after the death trigger.
    invoke("DestroyAfter", kRemoveAfterDeathSeconds);
}

void AnimalAI::DestroyAfter() {
    if (isKillWithGun) {
        if (meatPiece) {
            // The quaternion is given w first, so this is no rotation: the meat lies unturned
            // whatever way the animal faced.
            auto meat = engine::Object::instantiate(meatPiece, transform().position(), glm::quat(1, 0, 0, 0), {});
            if (meat) meat->setActive(true);  // the template waits inactive in the content
        }
        auto refs = ReferenceManager::Instance();
        if (refs && refs->fpsWeapons) {
            if (auto weapons = refs->fpsWeapons->getComponent<kits::fps::FpsWeapons>()) weapons->selectWeaponLocaly(0);
        }
        if (auto ui = UIManager::Instance()) {
            if (ui->FireButton) ui->FireButton->setActive(false);
            if (ui->ActionButton) ui->ActionButton->setActive(true);
        }
        if (auto instructions = InstructionManager::Instance()) instructions->ShowInstrucion(kMeatInstruction, false, 0);
    }
    // Comes last, since the meat is placed at this object's position.
    engine::Object::destroy(gameObjectRef());
}

}  // namespace game
