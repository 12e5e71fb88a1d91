#include "game/missions/levelGoalComplete.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/OverTakeEarnedPoints.h"
#include "game/bike/WrongDirMechanism.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/missions/MissionSteps.h"
#include "kits/traffic/TrafficSystem.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace game {
namespace {

constexpr float kResultDelay = 4.0f;
// A turning step waits this long, in effect until the next frame; it stands still while paused.
constexpr float kTurnStepWait = 0.0001f;
// How hard the goal stops the bike before turning it (about the brake pedal's), m/s², and the
// rolling speed that counts as stopped, m/s.
constexpr float kStopDeceleration = 8.0f;
constexpr float kAtRest = 0.2f;

void hide(const engine::Ref<engine::GameObject>& object) {
    if (object) object->setActive(false);
}

}  // namespace

void levelGoalComplete::start() {
    // Mission content cannot point at the scene's traffic across reloads, so it may leave it to the scene.
    if (!vehicleTrafficSystem) {
        if (auto traffic = engine::GameObject::findObjectOfType<kits::traffic::TrafficSystem>())
            vehicleTrafficSystem = traffic->gameObjectRef();
    }
    auto references = ReferenceManager::Required(*this, "the goal has no bike to stop");
    if (!references) return;
    playerBike = references->playerBike;
    playerBikePos = references->bikePos;
    bikeDirectionAfterLevelComplete = references->bikeDirAfterLevelComplete;
    bikeCamera = references->bikeCamera;
    bikeRiderMan = references->bikeRider;
}

void levelGoalComplete::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (ridingWrongWay()) return;
    // Riding out and in again before the result must not report the mission twice.
    auto gameplay = GamePlayManager::Instance();
    if (gameplay && gameplay->isLevelComplete) return;
    BikeReachedOnCheckPoint();
}

bool levelGoalComplete::ridingWrongWay() const {
    if (!playerBike) return false;
    auto mechanism = playerBike->getComponent<WrongDirMechanism>();
    return mechanism && mechanism->isBikeWrongWay;
}

void levelGoalComplete::BikeReachedOnCheckPoint() {
    MissionSteps::automaticEngineStop();
    stopRiding();
    hideRidingHud();
    MissionSteps::hideInstruction();
    if (auto gameplay = GamePlayManager::Instance()) gameplay->isLevelComplete = true;
    for (const auto& flame : flameEffects)
        if (flame) flame->setActive(true);
    startRoutine(bikeDirectionControl());
    invoke("LevelComplete", kResultDelay);
}

void levelGoalComplete::stopRiding() {
    if (auto controls = bikeCamera ? bikeCamera->getComponent<BikeCamera>() : engine::Ref<BikeCamera>()) {
        controls->BikeAccelForward(0.0f);
        controls->BikeSteer(0.0f);
    }
    if (auto scoring = bikeRiderMan ? bikeRiderMan->getComponent<OverTakeEarnedPoints>()
                                    : engine::Ref<OverTakeEarnedPoints>())
        scoring->setEnabled(false);
}

void levelGoalComplete::hideRidingHud() {
    auto ui = UIManager::Instance();
    if (ui) hide(ui->GamePlayUI);
    if (auto sounds = SoundManager::Instance()) hide(sounds->bikeSounds);
    if (ui) hide(ui->HeaderUI);
}

engine::Routine levelGoalComplete::bikeDirectionControl() {
    if (!playerBike || !playerBikePos || !bikeDirectionAfterLevelComplete) {
        engine::logError("levelGoalComplete at {}: the bike, its pose or the final heading is missing, the bike is not turned",
                         gameObject().path());
        co_return;
    }
    while (!brakeToRest()) co_await engine::WaitForNextFrame{};
    while (!engine::Rotation::approximatelyEqual(playerBikePos->rotation(), bikeDirectionAfterLevelComplete->rotation())) {
        const float t = engine::Mathf::Clamp01(timeCount * speed);
        playerBike->transform().setRotation(
            engine::Rotation::lerp(playerBikePos->rotation(), bikeDirectionAfterLevelComplete->rotation(), t));
        timeCount += engine::Time::deltaTime();
        // At the end of the turn the bike faces the heading, whatever the pose marker reads.
        if (t >= 1.0f) co_return;
        co_await engine::WaitForSeconds(kTurnStepWait);
    }
    co_await engine::WaitForNextFrame{};
}

// Turned while it still rolls, the bike rides off along its final heading into whatever stands that
// way (at the first mission's bus stop, the shelter): it is braked to a stop where it arrived first.
// True once it is at rest.
bool levelGoalComplete::brakeToRest() {
    auto body = playerBike ? playerBike->getComponent<engine::Rigidbody>() : engine::Ref<engine::Rigidbody>();
    if (!body) return true;
    glm::vec3 v = body->velocity();
    const float rolling = glm::length(glm::vec2(v.x, v.z));
    if (rolling < kAtRest) return true;
    const float left = std::max(0.0f, rolling - kStopDeceleration * engine::Time::deltaTime());
    v.x *= left / rolling;
    v.z *= left / rolling;
    body->setVelocity(v);
    return false;
}

void levelGoalComplete::LevelComplete() {
    hide(vehicleTrafficSystem);
    auto gameplay = GamePlayManager::Required(*this, "the mission result is not reported");
    if (!gameplay) return;
    if (gameplay->isLevelGoalComplete) {
        gameplay->success();
        return;
    }
    gameplay->failed();
}

}  // namespace game
