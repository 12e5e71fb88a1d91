/*
 * Plays the hunting mission from its start on the bike to its result at the goal. Riding into the
 * hunting volume swaps the bike for the on-foot player with the blow gun in hand, and the volume
 * is then gone. Darts that hit animals set or clear the isLevelGoalComplete flag on the gameplay
 * object, which the goal reads when the bike arrives. The volume finds the mission script through
 * the "Level" tag, so script, tag and volume have to agree.
 */
#include "MissionFixture.h"

#include "game/economy/shop/WeaponsManager.h"
#include "game/missions/CheckPlayerReachedForHuntingAnAnimal.h"
#include "game/missions/Level10_Hunting.h"
#include "game/missions/levelGoalComplete.h"
#include "game/onfoot/AnimalAI.h"
#include "game/onfoot/FpsKitHooks.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsProjectile.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"

using namespace game;

namespace {

// The hunting mission's content on a straight road: the start, the parked bike's and the on-foot
// player's markers beside the hunting volume 30 m ahead, and the goal 80 m ahead. The on-foot
// player has the empty hands, a gun and a blow gun, none of them bought.
class HuntingMissionTest : public MissionTest {
protected:
    void SetUp() override {
        buildScene();
        installFpsKitHooks();
        ui->BikeControllerPanel = object("BikeControls", canvas);
        ui->FireButton = object("FireButton", canvas, false);
        ui->ActionButton = object("ActionButton", canvas);
        refs->FpsCanvas = object("FpsCanvas", canvas, false);
        refs->dummyBike = object("DummyBike", {}, false);
        auto weaponsObject = refs->fpsWeapons;
        weapons = weaponsObject->addComponent<kits::fps::FpsWeapons>();
        // The order fixes the indices the tests use: 0 for the empty hands, 1 for the gun, 2 for
        // the blow gun.
        for (const char* name : {"EmptyHands", "Gun", "BlowGun"}) {
            auto w = object(name, weaponsObject)->addComponent<kits::fps::FpsWeapon>();
            // Only the empty hands start as owned, so a blow gun found owned later must have been
            // granted by the mission.
            w->owned = std::string(name) == "EmptyHands";
            weapons->weaponOrder.push_back(w);
        }
        object("Loadout")->addComponent<WeaponsManager>()->blowGun = weapons->weaponOrder[2]->gameObjectRef();
        buildContent("Level11");
        auto markers = object("Markers", content);
        start = marker(markers, "BikeStart", {0, 1, 0}, 0);
        dummyAt = marker(markers, "DummyBike", {3, 1, 31}, 90);
        fpsAt = marker(markers, "FpsStart", {5, 0, 31}, 0);
        arrow = object("Arrow", content);
        // Inactive until the script has its markers and arrow and the fuel is set, so that the
        // mission does not start on empty references.
        level->setActive(false);
        script = level->addComponent<Level10_Hunting>();
        script->bikePosition = start;
        script->dummyBikePos = dummyAt;
        script->fpsPlayerPos = fpsAt;
        script->arrowsForHuntingDeer = arrow;
        volume = triggerBox("HuntingVolume", {0, 0, 30}, {8, 4, 4}, content);
        volume->addComponent<CheckPlayerReachedForHuntingAnAnimal>();
        goal = triggerBox("Goal", {0, 0, 80}, {10, 4, 4}, content)->addComponent<levelGoalComplete>();
        // An odd amount, set before the mission starts, so that a refill or reset by the mission
        // would show.
        bikeControl->currentFuel = 33.0f;
        level->setActive(true);
        steps(1);
    }
    // The hooks are reached through the class and not through the scene, so they would outlast
    // this test and act on objects that are gone.
    void TearDown() override { kits::fps::FpsHooks::reset(); }

    engine::Ref<engine::Transform> marker(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                          glm::vec3 at, float yaw) {
        auto m = object(name, parent);
        m->transform().setPositionAndRotation(at, engine::Rotation::euler(0, yaw, 0));
        return m->transformRef();
    }
    // A standing animal whose body, on the weapons' layer, carries `tag`.
    engine::Ref<AnimalAI> animal(const std::string& tag, glm::vec3 at) {
        // Built inactive and switched on last, so the animal comes to life with its tags, collider
        // and health in place. The root is tagged "Flesh" for any animal; the tag that tells a
        // deer apart sits on the body, next to the collider a dart hits.
        auto root = object("Animal", {}, false);
        root->tag = "Flesh";
        root->transform().setPosition(at);
        auto body = object("Body", root);
        body->tag = tag;
        body->layer = kits::fps::FpsProjectile::kDamageLayer;
        body->addComponent<engine::Animator>();
        body->addComponent<engine::BoxCollider>()->center = {0, 0.5f, 0};
        auto ai = root->addComponent<AnimalAI>();
        ai->health = 100;
        root->setActive(true);
        return ai;
    }
    void dartAt(const engine::Ref<AnimalAI>& target) {
        auto dart = object("Dart");
        // Starts 3 m short of the target at the height of the collider's centre, 0.5 m. Without
        // gravity it flies level, and at 40 m/s it covers the 3 m in 0.075 s, well within the ten
        // steps. Its damage of 30 is below the animal's 100 health.
        dart->transform().setPosition(target->transform().position() + glm::vec3(0, 0.5f, -3));
        auto projectile = dart->addComponent<kits::fps::FpsProjectile>();
        projectile->damage = 30.0f;
        projectile->gravityScale = 0.0f;
        projectile->launch({0, 0, 40}, {});
        steps(10);
    }
    // Needs the bike still active, so it works once per test: a successful entry hides the bike
    // and uses up the volume.
    void enterVolume() {
        moveBike({0, 0, 30});
        steps(2);
    }

    engine::Ref<engine::Transform> start, dummyAt, fpsAt;
    // The volume's reference turns empty once the mission destroys the object, and the tests read
    // that as a sign that the entry was accepted.
    engine::Ref<engine::GameObject> arrow, volume;
    engine::Ref<Level10_Hunting> script;
    engine::Ref<levelGoalComplete> goal;
    engine::Ref<kits::fps::FpsWeapons> weapons;
};

TEST_F(HuntingMissionTest, StartsOnTheBikeWithTheParkedBikeAndTheHunterWaitingAtTheGround) {
    EXPECT_LT(glm::distance(bike->transform().position(), start->position()), 1e-4f);
    EXPECT_LT(glm::distance(refs->dummyBike->transform().position(), dummyAt->position()), 1e-4f);
    EXPECT_LT(engine::Rotation::angle(refs->dummyBike->transform().rotation(), dummyAt->rotation()), 0.01f);
    EXPECT_LT(glm::distance(refs->FpsPlayer->transform().position(), fpsAt->position()), 1e-4f);
    for (const auto& hidden : {refs->FpsPlayer, refs->FpsCamera, refs->fpsWeapons, refs->dummyBike})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    EXPECT_EQ(instructionText->text, "text 8");
    EXPECT_FALSE(gameplay->isLevelGoalComplete);
    EXPECT_FLOAT_EQ(bikeControl->currentFuel, 33.0f) << "the fuel is the rider's own";
    EXPECT_TRUE(weapons->weaponOrder[2]->owned) << "the blow gun is granted, bought or not";
    EXPECT_FALSE(weapons->weaponOrder[1]->owned);
}

TEST_F(HuntingMissionTest, AtTheGroundTheRiderParksAndHuntsOnFootWithTheBlowGunBoughtOrNot) {
    weapons->weaponOrder[2]->owned = false;  // as the shop's start leaves an unbought blow gun
    enterVolume();
    EXPECT_TRUE(weapons->weaponOrder[2]->owned);
    for (const auto& hidden : {bike, camera->gameObjectRef(), ui->BikeControllerPanel, arrow, ui->WrongDirectionPanel,
                               ui->ActionButton})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    for (const auto& shown : {refs->dummyBike, refs->FpsPlayer, refs->FpsCamera, refs->fpsWeapons, refs->FpsCanvas,
                              ui->FireButton})
        EXPECT_TRUE(shown->activeSelf()) << shown->name;
    EXPECT_EQ(instructionText->text, "text 14");
    // Gives the weapon switch time to finish before the weapon in hand is checked.
    seconds(1.0);
    EXPECT_EQ(weapons->currentWeapon, 2);
    EXPECT_TRUE(weapons->weaponOrder[2]->gameObject().activeSelf()) << "the blow gun is in hand";
    EXPECT_FALSE(volume) << "the volume is spent";
}

TEST_F(HuntingMissionTest, ADeerHitAndThenAnotherAnimalFailsAtTheGoal) {
    enterVolume();
    auto deer = animal("Deer", {20, 0, 40});
    auto fox = animal("Flesh", {-20, 0, 40});
    // The order matters: the deer sets the flag and the other animal takes it back, so the last
    // hit decides what the goal sees.
    dartAt(deer);
    EXPECT_TRUE(gameplay->isLevelGoalComplete);
    dartAt(fox);
    EXPECT_FALSE(gameplay->isLevelGoalComplete);
    bike->setActive(true);  // back on the bike
    moveBike({0, 0, 80});
    // A little more than the four seconds between arrival and result.
    seconds(4.2);
    EXPECT_TRUE(gameplay->levelFailed->activeSelf());
    EXPECT_FALSE(gameplay->_SuccessDialouge->activeSelf());
}

TEST_F(HuntingMissionTest, AVolumeWithoutTheHuntingScriptSaysSoAndStays) {
    engine::LogCapture log;
    // The tag is removed after the mission has started, so only the volume's own search for the
    // script fails. The bike must then stay active and the volume must remain, leaving the ride as
    // it was.
    level->tag = "Untagged";
    enterVolume();
    EXPECT_TRUE(log.contains("no object tagged \"Level\" to carry the Level10_Hunting script"));
    EXPECT_TRUE(bike->activeSelf());
    EXPECT_TRUE(volume);
}

}  // namespace
