#include "game/bike/BikeManager.h"

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "game/gameplay/InstructionManager.h"
#include "game/gameplay/LevelManager.h"
#include "kits/fps/FpsLook.h"

namespace game {
namespace {

constexpr int kRideInstruction = 0;
constexpr float kRideInstructionSeconds = 50.0f;
// Where the rider stands when he first gets off: this far to the bike's left, on the ground its
// tyres stand on, this far below the bike's origin (metres).
constexpr float kDismountSide = 1.2f;
constexpr float kBikeOriginHeight = 0.9f;

void show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}

}  // namespace

void BikeManager::start() {
    _referanceManager = ReferenceManager::Instance();
    if (!_referanceManager) {
        engine::logError("BikeManager at {}: no ReferenceManager in the scene, the rider cannot get on or off",
                         gameObject().path());
        return;
    }
    playerBike = _referanceManager->playerBike;
    if (playerBike && playerBike->activeSelf()) startRiding();
}

// A mission starts with the rider on the bike: the look-alike and the on-foot player wait under
// the bike, so the first time he gets off both stand where the bike stopped, he at its left.
void BikeManager::startRiding() {
    riding(true);
    if (dummyBike && !dummyBike->activeSelf()) {
        dummyBike->transform().setPositionAndRotation(playerBike->transform().position(),
                                                      playerBike->transform().rotation());
        rideAlong(dummyBike);
    }
    const auto& rider = _referanceManager->FpsPlayer;
    if (!rider || rider->activeSelf()) return;
    const engine::Transform& bike = playerBike->transform();
    const glm::vec3 feet = bike.position() - bike.right() * kDismountSide - glm::vec3(0.0f, kBikeOriginHeight, 0.0f);
    rider->transform().setPositionAndRotation(feet, bike.rotation());
    rideAlong(rider);
}

void BikeManager::GetIntoTheBike() {
    if (!_referanceManager) return;
    const auto& refs = *_referanceManager;
    show(dummyBike, false);
    rideAlong(dummyBike);
    show(playerBike, true);
    show(CrossHair, false);
    show(Hitmarker, false);
    if (auto instructions = InstructionManager::Instance())
        instructions->ShowInstrucion(kRideInstruction, true, kRideInstructionSeconds);
    show(refs.FpsCanvas, false);
    show(refs.FpsPlayer, false);
    show(refs.FpsCamera, false);
    show(refs.fpsWeapons, false);
    rideAlong(refs.FpsPlayer);
    show(refs.bikeCamera, true);
    show(refs.bike_Canvas, true);
    riding(true);
}

void BikeManager::GetOutofBike() {
    if (!_referanceManager) return;
    const auto& refs = *_referanceManager;
    // Off the bike before it shows, so its collider never joins the bike's body.
    standAlone(dummyBike);
    show(dummyBike, true);
    show(playerBike, false);
    show(CrossHair, true);
    show(Hitmarker, true);
    // The bike's camera goes first, so that only one camera hears the world at a time.
    show(refs.bikeCamera, false);
    show(refs.bike_Canvas, false);
    show(refs.FpsCanvas, true);
    standAlone(refs.FpsPlayer);
    standUpright(refs);
    show(refs.FpsPlayer, true);
    // Getting on hid his eyes and hands; on foot he needs both, or he would see nothing and the
    // weapons' update, which drops what he carries, would never run.
    show(refs.FpsCamera, true);
    show(refs.fpsWeapons, true);
    riding(false);
}

void BikeManager::startFueling() {
    show(fuelCam, true);
    show(canObj, true);
}

// Pause and resume leave the on-foot controls alone while he rides, and resume plays the riding music.
void BikeManager::riding(bool onTheBike) {
    if (auto levels = LevelManager::Instance()) levels->isPlayerInCar = onTheBike;
}

void BikeManager::rideAlong(const engine::Ref<engine::GameObject>& object) {
    if (object && playerBike) object->transform().setParent(&playerBike->transform(), true);
}

// He steps off facing where the bike points, upright however the bike leans.
void BikeManager::standUpright(const ReferenceManager& refs) {
    if (!refs.FpsPlayer) return;
    engine::Transform& body = refs.FpsPlayer->transform();
    const float yaw = body.eulerAngles().y;
    body.setRotation(engine::Rotation::euler(0.0f, yaw, 0.0f));
    if (!refs.FpsCamera) return;
    if (auto look = refs.FpsCamera->getComponent<kits::fps::FpsLook>()) look->setYawPitch(yaw, 0.0f);
}

void BikeManager::standAlone(const engine::Ref<engine::GameObject>& object) {
    if (object) object->transform().setParent(nullptr, true);
}

}  // namespace game
