/*
 * Folds, unfolds, carries off and sleeps in a camp, with the blend shape weight as the state that
 * decides between them. OpenCamp() starts unfold() sequences that lower the weight through the
 * shared blendSpeed, and PickUpItem() reads the weight to choose pickUp() or sleep(). Picking up
 * passes the camp to the hand-held model and records it in LevelManager, while sleeping hands the
 * controls over to SleepingTime(), which gives them back when the bar is full.
 */
#include "game/onfoot/CampPickable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/gameplay/InstructionManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/onfoot/BuildCampManager.h"
#include "kits/fps/FpsWeapons.h"

namespace game {
namespace {

constexpr int kPackedShape = 0;
constexpr float kPacked = 100.0f;
constexpr float kUnfoldStep = 0.01f;
constexpr float kFirstUnfoldWait = 0.1f;
constexpr float kUnfoldWriteWait = 0.005f;
constexpr float kReportDelay = 2.0f;
constexpr int kEmptyHands = 0;
constexpr float kSleepStart = 0.1f;
constexpr float kSleepStep = 0.1f;
constexpr float kSleepStepWait = 0.25f;

// The sleep bar: the first child of the first child of the build panel.
engine::Ref<engine::Image> sleepBar(const UIManager& ui) {
    // A missing panel, frame or bar gives an empty reference, so callers test the result before
    // using it.
    if (!ui.BuildCampPanel) return {};
    engine::Transform* frame = ui.BuildCampPanel->transform().child(0);
    engine::Transform* bar = frame ? frame->child(0) : nullptr;
    return bar ? bar->gameObject().getComponent<engine::Image>() : engine::Ref<engine::Image>();
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void CampPickable::start() {
    takeRenderer();
    referenceManager = ReferenceManager::Instance();
}

void CampPickable::onEnable() { takeRenderer(); }

void CampPickable::takeRenderer() {
    _meshRenderer = getComponent<engine::SkinnedMeshRenderer>();
    // Shape 0 exists when the count is at least 1. The flag keeps this to one log line, since both
    // start() and onEnable() come through here.
    if (reportedNoShape_ || (_meshRenderer && _meshRenderer->blendShapeCount() > kPackedShape)) return;
    reportedNoShape_ = true;
    engine::logError("Camp at {}: {}, so it cannot fold or unfold and counts as set up", gameObject().path(),
                     _meshRenderer ? "its SkinnedMeshRenderer has no blend shape 0" : "it has no SkinnedMeshRenderer");
}

float CampPickable::packedAmount() const {
    // Zero is the set-up value, so a camp without the shape skips the unfold loop and goes
    // straight to sleep() on use.
    if (!_meshRenderer || _meshRenderer->blendShapeCount() <= kPackedShape) return 0.0f;
    return _meshRenderer->getBlendShapeWeight(kPackedShape);
}

void CampPickable::setPacked(float amount) {
    if (_meshRenderer && _meshRenderer->blendShapeCount() > kPackedShape)
        _meshRenderer->setBlendShapeWeight(kPackedShape, amount);
}

bool CampPickable::buildControlHeld() const {
    auto control = BuildCampManager::Instance();
    return control && control->pressedToBuildCamp;
}

// Every physics step the control is held adds a sequence, so holding it speeds the set-up up.
void CampPickable::fixedUpdate() {
    if (buildControlHeld()) OpenCamp();
}

void CampPickable::OpenCamp() { startRoutine(unfold()); }

void CampPickable::OpenCampToSleep() { OpenCamp(); }

engine::Routine CampPickable::unfold() {
    co_await engine::WaitForSeconds(kFirstUnfoldWait);
    // The weight on the mesh ends the loop, so one sequence writing 0 or less finishes the others
    // too. Sequences share blendSpeed: if two write 100 before either resumes, both then subtract
    // 0.01 and the next write is 99.98. From 100 down to 0 takes about 10,000 subtractions, split
    // among the running sequences.
    while (packedAmount() > 0.0f) {
        if (buildControlHeld()) {
            setPacked(blendSpeed);
            co_await engine::WaitForSeconds(kUnfoldWriteWait);
            blendSpeed -= kUnfoldStep;
        }
        // Also reached while the control is released; without this wait the loop would spin inside
        // one frame forever.
        co_await engine::WaitForNextFrame();
    }
    // Runs for each sequence that leaves the loop. Without a blend shape that is 0.1 seconds after
    // the start, so the report comes at about 2.1 seconds.
    invoke("BuildCampComplete", kReportDelay);
}

void CampPickable::PickUpItem() {
    // Any weight above 0, even 0.01, still counts as packed and is picked up.
    if (packedAmount() <= 0.0f) sleep();
    else pickUp();
}

void CampPickable::pickUp() {
    auto levels = LevelManager::Instance();
    if (!levels || !referenceManager) return;
    // The weapon is put away before the hand check below, so this happens even when the pick-up is
    // then refused.
    if (levels->isPlayerHoldWeapon && referenceManager->fpsWeapons) {
        if (auto weapons = referenceManager->fpsWeapons->getComponent<kits::fps::FpsWeapons>())
            weapons->selectWeaponLocaly(kEmptyHands);
    }
    if (levels->isHandNotEmpty) return;
    engine::Transform* model =
        referenceManager->PickUpObjects ? referenceManager->PickUpObjects->transform().child(pickableIndex) : nullptr;
    // Checked before the camp, the hand state or the button changes, so a wrong pickableIndex
    // leaves the camp in the world.
    if (!model) {
        engine::logError("Camp at {}: PickUpObjects has no hand-held model {}, it stays where it is", gameObject().path(),
                         pickableIndex);
        return;
    }
    // Packed fully, but the unfold speed it had reached stays.
    setPacked(kPacked);
    model->gameObject().setActive(true);
    // CampBehaviour::DropPickedObject() reverses this hand state, setting the ID back to -1 and
    // isHandNotEmpty to false.
    levels->currentPickUpID = pickableIndex;
    levels->isHandNotEmpty = true;
    if (auto ui = UIManager::Instance()) setActive(ui->ThrowButton, true);
    RemovePickup();
    if (auto instructions = InstructionManager::Instance()) instructions->ShowSimpleInstrucion(instructionIndex);
}

void CampPickable::RemovePickup() {
    if (auto sounds = SoundManager::Instance()) sounds->PickupSoundPlay();
    if (removeOnUse) engine::Object::destroy(gameObjectRef());
}

void CampPickable::sleep() {
    auto levels = LevelManager::Instance();
    auto ui = UIManager::Instance();
    // Both managers are required before anything changes, so a failure here cannot leave the
    // player without controls.
    if (!levels || !ui) {
        engine::logError("Camp at {}: no {} in the scene, the player cannot sleep here", gameObject().path(),
                         levels ? "UIManager" : "LevelManager");
        return;
    }
    setActive(CampCam, true);
    levels->TogglePlayerControlUI(false, false, true);
    gameObject().tag = "Untagged";
    // SleepingTime() starts counting from the bar's fill; a bar left full by an earlier night
    // would end the next one at once.
    if (auto bar = sleepBar(*ui)) bar->setFillAmount(0.0f);
    startRoutine(SleepingTime());
}

// Game time stands still while the player sleeps, so the night passes in real time.
engine::Routine CampPickable::SleepingTime() {
    auto ui = UIManager::Instance();
    if (!ui) co_return;
    setActive(ui->BuildCampPanel, true);
    co_await engine::WaitForSecondsRealtime(kSleepStart);
    auto bar = sleepBar(*ui);
    if (!bar) engine::logError("Camp at {}: the build panel has no sleep bar, the night passes unseen", gameObject().path());
    float slept = bar ? bar->fillAmount() : 0.0f;
    // Ten steps of 0.1 at 0.25 seconds each, after the 0.1 second start, make a night of about 2.6
    // real seconds. The count is kept in slept, so a missing bar does not shorten it.
    while (slept < 1.0f) {
        slept += kSleepStep;
        if (bar) bar->setFillAmount(slept);
        co_await engine::WaitForSecondsRealtime(kSleepStepWait);
    }
    setActive(ui->BuildCampPanel, false);
    // Mirrors the call in sleep() with each argument flipped; the camera and the tag are put back
    // right after.
    if (auto levels = LevelManager::Instance()) levels->TogglePlayerControlUI(true, true, false);
    setActive(CampCam, false);
    gameObject().tag = "Usable";
}

// The mission script answers by name; only the hurdle mission's does.
void CampPickable::BuildCampComplete() {
    if (auto level = engine::GameObject::findWithTag("Level")) level->sendMessage("BuildCampComplete");
}

}  // namespace game
