#include "game/onfoot/DoorOpen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/audio/AudioPause.h"
#include "game/audio/SoundManager.h"

namespace game {
namespace {

constexpr float kSwingSeconds = 2.0f;
constexpr float kSetUpDelay = 2.0f;
constexpr float kHearingDistance = 50.0f;

}  // namespace

void DoorOpen::start() {
    _currentRot = transform().localEulerAngles();
    invoke("AddComponents", kSetUpDelay);
}

void DoorOpen::update() {
    if (!playDoorAnimation) return;
    const float angle = isOpen ? doorFinalYClosePos : doorFinalYOpenPos;
    const glm::quat target = engine::Rotation::euler(_currentRot.x, angle * doorDiraction, _currentRot.z);
    const float step = isCar ? engine::Time::deltaTime() : engine::Time::deltaTime() * speed;
    transform().setLocalRotation(engine::Rotation::lerp(transform().localRotation(), target, step));
}

// The door's own sound and collider come a little after the scene starts, so a town full of
// doors does not build them all in its first frame.
void DoorOpen::AddComponents() {
    source_ = gameObject().addComponent<engine::AudioSource>();
    source_->playOnAwake = false;
    source_->spatialBlend = 1.0f;
    source_->rolloffMode = engine::AudioRolloffMode::Linear;
    source_->maxDistance = kHearingDistance;
    gameObject().addComponent<AudioPause>()->isSound = true;
    if (!getComponent<engine::Collider>()) addCollider();
    if (isDefultOpen && !isOpen) PickUpItem();
}

// A door without a collider of its own gets the hull of its mesh; one with no mesh either cannot
// be aimed at, which is worth a line in the log, and still swings when its content asks.
void DoorOpen::addCollider() {
    auto filter = getComponent<engine::MeshFilter>();
    const auto* mesh = filter ? filter->mesh().get() : nullptr;
    if (!mesh || mesh->vertices.empty()) {
        engine::logError("DoorOpen at {}: no collider and no mesh to make one from, the player cannot use this door",
                         gameObject().path());
        return;
    }
    auto collider = gameObject().addComponent<engine::MeshCollider>();
    collider->convex = true;
    collider->vertices.reserve(mesh->vertices.size());
    for (const auto& vertex : mesh->vertices) collider->vertices.push_back(vertex.position);
}

void DoorOpen::PickUpItem() {
    if (playDoorAnimation) return;
    playDoorAnimation = true;
    playSwingSound();
    invoke("OffAnimation", kSwingSeconds);
}

void DoorOpen::playSwingSound() {
    auto sounds = SoundManager::Instance();
    if (!sounds) return;
    if (isOpen && isCar) sounds->PlayCarDoorCloseSound(source_);
    else if (isOpen) sounds->PlayDoorCloseSound(source_);
    else if (isCar) sounds->PlayCarDoorOpenSound(source_);
    else sounds->PlayDoorOpenSound(source_);
}

void DoorOpen::OpenDoor(bool value) {
    if (playDoorAnimation || value == isOpen) return;
    playDoorAnimation = true;
    invoke("OffAnimation", kSwingSeconds);
}

void DoorOpen::OffAnimation() {
    playDoorAnimation = false;
    isOpen = !isOpen;
    if (isOpen) {
        PickUpItem();
        return;
    }
    // A trunk lid stays at the angle it reached; hinged doors sit exactly in their frame again.
    if (doorTyp != DoorType::CarTrunk) transform().setLocalEulerAngles(_currentRot);
}

}  // namespace game
