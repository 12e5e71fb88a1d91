#include "game/missions/Level10_Hunting.h"

#include "engine/core/Log.h"
#include "game/bike/BikeManager.h"
#include "game/core/ReferenceManager.h"
#include "game/core/UIManager.h"
#include "game/economy/shop/WeaponsManager.h"
#include "game/missions/MissionSteps.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"

namespace game {
namespace {

constexpr int kRideToTheGroundInstruction = 8;
constexpr int kHuntInstruction = 14;
constexpr int kBlowGun = 2;

void show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}

void crossHair(bool visible) {
    if (auto bikes = BikeManager::Instance()) show(bikes->CrossHair, visible);
}

void putOn(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::Transform>& marker,
           bool withRotation) {
    if (!object || !marker) return;
    object->transform().setParent(nullptr, true);
    if (withRotation) object->transform().setPositionAndRotation(marker->position(), marker->rotation());
    else object->transform().setPosition(marker->position());
}

}  // namespace

void Level10_Hunting::start() {
    takeReferences();
    putOn(dummyBike, dummyBikePos, true);
    MissionSteps::bikePlacement(playerBike, bikeCamera, bikePosition);
    MissionSteps::showInstruction(kRideToTheGroundInstruction);
    crossHair(false);
    putOn(fpsPlayer, fpsPlayerPos, false);
    show(fpsPlayer, false);
    show(fpsCamera, false);
    show(fpsWeapons, false);
    grantBlowGun();
}

// Bought or not, the blow gun is the hunter's for this mission.
void Level10_Hunting::grantBlowGun() {
    auto loadout = WeaponsManager::Instance();
    auto blowGun = loadout && loadout->blowGun ? loadout->blowGun->getComponent<kits::fps::FpsWeapon>()
                                               : engine::Ref<kits::fps::FpsWeapon>();
    if (!blowGun) {
        engine::logError("Level10_Hunting at {}: no blow gun on the WeaponsManager, it is not granted", gameObject().path());
        return;
    }
    blowGun->owned = true;
}

void Level10_Hunting::takeReferences() {
    auto refs = ReferenceManager::Instance();
    if (!refs) {
        engine::logError("Level10_Hunting at {}: no ReferenceManager in the scene, the hunt cannot be set up",
                         gameObject().path());
        return;
    }
    playerBike = refs->playerBike;
    bikeCamera = refs->bikeCamera;
    dummyBike = refs->dummyBike;
    fpsPlayer = refs->FpsPlayer;
    fpsCanvas = refs->FpsCanvas;
    fpsCamera = refs->FpsCamera;
    fpsWeapons = refs->fpsWeapons;
    if (auto ui = UIManager::Instance()) {
        bikeControlCanvas = ui->BikeControllerPanel;
        fireButton = ui->FireButton;
        actionButton = ui->ActionButton;
    }
}

// The scene's bike manager carries the parked bike and the on-foot player along under the bike
// from its own start, so both are set on their markers again here, where the hunt begins.
void Level10_Hunting::placeOnFoot() {
    putOn(dummyBike, dummyBikePos, true);
    putOn(fpsPlayer, fpsPlayerPos, false);
}

void Level10_Hunting::HuntingAnimal() {
    placeOnFoot();
    // The shop applies the bought flags at its own start, after this script's: the grant is made
    // again here, so the blow gun stays the hunter's own.
    grantBlowGun();
    show(playerBike, false);
    show(bikeCamera, false);
    show(bikeControlCanvas, false);
    show(arrowsForHuntingDeer, false);
    if (auto ui = UIManager::Instance()) show(ui->WrongDirectionPanel, false);
    crossHair(true);
    MissionSteps::showInstruction(kHuntInstruction);
    show(dummyBike, true);
    show(fpsPlayer, true);
    show(fpsCamera, true);
    show(fpsWeapons, true);
    show(fpsCanvas, true);
    auto weapons = fpsWeapons ? fpsWeapons->getComponent<kits::fps::FpsWeapons>() : engine::Ref<kits::fps::FpsWeapons>();
    if (weapons) weapons->selectWeaponLocaly(kBlowGun);
    else engine::logError("Level10_Hunting at {}: no weapons on the on-foot player, the blow gun is not drawn",
                          gameObject().path());
    show(fireButton, true);
    show(actionButton, false);
}

}  // namespace game
