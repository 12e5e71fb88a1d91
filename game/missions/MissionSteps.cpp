/*
 * Collects the steps that mission scripts share: stopping and placing the bike, filling it,
 * showing instructions and reporting gaps in the content. The functions keep no state of their own
 * and find the scene's singletons at each call. A missing bike component, camera component or
 * instruction panel is logged, while a missing GamePlayManager, UIManager or ConstantsManager is
 * passed over silently. Either way the mission script carries on.
 */
#include "game/missions/MissionSteps.h"

#include "engine/core/Log.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"
#include "game/core/ConstantsManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/frontend/loadLevels.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/InstructionManager.h"

namespace game {
namespace {

void hide(const engine::Ref<engine::GameObject>& object) {
    if (object) object->setActive(false);
}

void show(const engine::Ref<engine::GameObject>& object) {
    if (object) object->setActive(true);
}

// Logs for an empty camera reference as well as for a camera without the component, so callers
// need only test the result.
engine::Ref<BikeCamera> cameraControls(const engine::Ref<engine::GameObject>& bikeCamera) {
    auto controls = bikeCamera ? bikeCamera->getComponent<BikeCamera>() : engine::Ref<BikeCamera>();
    if (!controls) engine::logError("Mission: the bike camera has no BikeCamera, the bike's controls are left as they are");
    return controls;
}

// Shared by setFuel and setEngineOil, hence a message that mentions both.
engine::Ref<BikeControl> tank(const engine::Ref<engine::GameObject>& playerBike) {
    auto bike = playerBike ? playerBike->getComponent<BikeControl>() : engine::Ref<BikeControl>();
    if (!bike) engine::logError("Mission: the player bike has no BikeControl, its fuel and oil are left as they are");
    return bike;
}

engine::Ref<InstructionManager> instructions() {
    auto found = InstructionManager::Instance();
    if (!found) engine::logError("Mission: no InstructionManager in the scene, the instruction is not shown");
    return found;
}

}  // namespace

// Acts only while automatic control is on and the engine runs, so repeating the call changes
// nothing. The engine flag is cleared before the UI is looked up, and so drops even in a scene
// without the buttons.
void MissionSteps::automaticEngineStop() {
    auto gameplay = GamePlayManager::Instance();
    if (!gameplay || !gameplay->isAutoBikeControlActive || !gameplay->isBikeEngineStart) return;
    gameplay->isBikeEngineStart = false;
    auto ui = UIManager::Instance();
    if (!ui) return;
    hide(ui->bikeEngineOffButton);
    show(ui->bikeEngineStartButton);
}

// The controls sit on the camera object, not on the bike, which is why the camera is passed in.
// Both directions are set to zero because either may be held when a cut-scene takes over.
void MissionSteps::bikeHalt(const engine::Ref<engine::GameObject>& bikeCamera) {
    auto controls = cameraControls(bikeCamera);
    if (!controls) return;
    controls->BikeAccelForward(0.0f);
    controls->BikeAccelBack(0.0f);
}

// An empty bikeCamera is allowed and leaves the camera's heading alone; a missing bike or marker
// is logged and nothing moves.
void MissionSteps::bikePlacement(const engine::Ref<engine::GameObject>& playerBike,
                                 const engine::Ref<engine::GameObject>& bikeCamera,
                                 const engine::Ref<engine::Transform>& marker) {
    if (!playerBike || !marker) {
        engine::logError("Mission: {} missing, the bike is not placed", playerBike ? "the marker is" : "the player bike is");
        return;
    }
    playerBike->transform().setPosition(marker->position());
    playerBike->transform().setRotation(marker->rotation());
    // The camera takes over only the heading; its position is not set here.
    if (bikeCamera) bikeCamera->transform().setRotation(marker->rotation());
}

void MissionSteps::onFootReset() {
    auto references = ReferenceManager::Instance();
    if (!references) {
        engine::logError("Mission: no ReferenceManager in the scene, the on-foot player is left as it is");
        return;
    }
    hide(references->FpsCamera);
    hide(references->FpsPlayer);
    hide(references->fpsWeapons);
    hide(references->crossHair);
}

// The live tank and the stored value are written independently: without a BikeControl the stored
// fuel still changes, and without a ConstantsManager the tank still does. The amount is not
// clamped here.
void MissionSteps::setFuel(const engine::Ref<engine::GameObject>& playerBike, float fuel) {
    if (auto bike = tank(playerBike)) bike->currentFuel = fuel;
    if (auto constants = ConstantsManager::Instance()) constants->SetPrefFloat(constants->Fuel, fuel);
}

void MissionSteps::setEngineOil(const engine::Ref<engine::GameObject>& playerBike, float oil) {
    if (auto bike = tank(playerBike)) bike->currentEngineOil = oil;
    if (auto constants = ConstantsManager::Instance()) constants->SetPrefFloat(constants->EngineOil, oil);
}

// The index goes to the InstructionManager unchecked, so it has to match an entry there.
void MissionSteps::showInstruction(int index) {
    if (auto panel = instructions()) panel->ShowInstrucion(index, false, 0.0f);
}

void MissionSteps::showSimpleInstruction(int index) {
    if (auto panel = instructions()) panel->ShowSimpleInstrucion(index);
}

void MissionSteps::hideInstruction() {
    if (auto panel = instructions()) panel->HideInstructionPanel();
}

void MissionSteps::setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// The pose is read during the call and the pointer is not kept, so passing the result of a Ref's
// get() is enough. An empty object and an empty pose share one message, with the given description
// as its subject.
void MissionSteps::placeAt(const engine::Ref<engine::GameObject>& object, const engine::Transform* pose, std::string_view what) {
    if (!object || !pose) {
        engine::logError("Mission: {} or its pose is missing, it is left where it is", what);
        return;
    }
    object->transform().setPositionAndRotation(pose->position(), pose->rotation());
}

// Climbs until the next parent carries loadLevels and returns the name reached. For a node Pump
// under Level7 under a loadLevels object, the first step moves to Level7, the second stops below
// the holder, and the result is Level7. With no loadLevels above, it is the name of the topmost
// object.
std::string MissionSteps::contentName(const engine::Transform& node) {
    const engine::Transform* top = &node;
    while (const engine::Transform* parent = top->parent()) {
        if (parent->gameObject().getComponent<loadLevels>()) break;
        top = parent;
    }
    return top->gameObject().name;
}

// The consequence completes the sentence after a comma, so it is passed in lower case and without
// a full stop, as Level7_GasRefilling does.
void MissionSteps::reportMissing(const engine::Component& script, std::string_view scriptClass, std::string_view field,
                                 std::string_view consequence) {
    engine::logError("Mission content \"{}\": {} on {} has no {}, {}", contentName(script.transform()), scriptClass,
                     script.gameObject().path(), field, consequence);
}

}  // namespace game
