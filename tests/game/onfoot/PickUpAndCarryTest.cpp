#include "OnFootFixture.h"

#include "engine/core/EventList.h"
#include "engine/core/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/onfoot/ActionReceiver.h"
#include "game/onfoot/FpsKitHooks.h"
#include "game/onfoot/Pickable.h"
#include "game/onfoot/PickupObjectBehaviour.h"
#include "kits/fps/FpsController.h"
#include "kits/fps/FpsHooks.h"
#include "kits/fps/FpsLook.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"

#include <nlohmann/json.hpp>

// Three kinds of hand-held model (oil can, fuel can, a camp bag) with their world templates, the
// player facing +x with the kit's walker and look, and the game's side of the kit's hooks.
class PickUpTest : public OnFootTest {
protected:
    PickUpTest() {
        auto player = object("FpsPlayer", {}, false);
        player->transform().setRotation(engine::Rotation::euler(0.0f, 90.0f, 0.0f));
        walker = player->addComponent<kits::fps::FpsController>();
        refs->FpsPlayer = player;
        refs->FpsCamera = object("FpsCamera", {}, false);
        refs->FpsCamera->addComponent<kits::fps::FpsLook>()->playerObj = player;
        auto templates = object("Templates", {}, false);
        for (int kind = 0; kind < 3; ++kind) {
            auto model = object("Carried" + std::to_string(kind), carried, false);
            model->transform().setPosition({0.0f, 1.0f, 0.5f});
            auto behaviour = model->addComponent<game::PickupObjectBehaviour>();
            behaviour->dropableObj = worldItem("Dropped" + std::to_string(kind), kind, templates)->gameObjectRef();
            models.push_back(behaviour);
        }
        game::installFpsKitHooks();
        frames(1);
    }
    ~PickUpTest() override { kits::fps::FpsHooks::reset(); }

    static engine::Ref<game::Pickable> worldItem(const std::string& name, int kind, engine::Ref<engine::GameObject> parent = {}) {
        auto go = object(name, parent);
        go->tag = "Usable";
        go->addComponent<engine::BoxCollider>();
        go->addComponent<engine::Rigidbody>()->useGravity = false;
        auto pickable = go->addComponent<game::Pickable>();
        pickable->pickableIndex = kind;
        pickable->instructionIndex = 10 + kind;
        return pickable;
    }
    engine::Ref<game::Pickable> lying(int kind, float quantity) {
        auto pickable = worldItem("Can" + std::to_string(kind), kind);
        pickable->quantity = quantity;
        frames(1);
        return pickable;
    }
    static std::string aimInfo(engine::GameObject& aimed) { return kits::fps::FpsHooks::current().aimInfo(aimed); }
    static void dropInput() { kits::fps::FpsHooks::current().drop(); }
    // The object the last drop spawned.
    engine::Ref<engine::GameObject> lastDropped() const {
        auto all = engine::GameObject::findObjectsOfType<game::Pickable>();
        return all.empty() ? engine::Ref<engine::GameObject>{} : all.back()->gameObjectRef();
    }

    engine::Ref<kits::fps::FpsController> walker;
    std::vector<engine::Ref<game::PickupObjectBehaviour>> models;
};

// A gasoline can of 7 goes into the hand and comes back out holding 7; the crosshair tells what
// it holds while the hands are free, and nothing while something is carried.
TEST_F(PickUpTest, AGasolineCanOfSevenIsCarriedAndDroppedWithItsSevenLitres) {
    auto can = lying(1, 7.0f);
    EXPECT_EQ(aimInfo(can->gameObject()), "Gasoline\n7 / 10L");
    const std::size_t mark = audio_->logMark();
    can->PickUpItem();
    EXPECT_TRUE(models[1]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(models[1]->quantity, 7.0f);
    EXPECT_TRUE(levelManager->isHandNotEmpty);
    EXPECT_EQ(levelManager->currentPickUpID, 1);
    EXPECT_TRUE(ui->ThrowButton->activeSelf());
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Pickup"}));
    EXPECT_EQ(instructionText->text, "text 11");
    auto other = lying(1, 3.0f);
    EXPECT_EQ(aimInfo(other->gameObject()), "") << "hands full";
    EXPECT_FALSE(can) << "the world can is gone";

    dropInput();
    EXPECT_FALSE(models[1]->gameObject().activeSelf());
    EXPECT_FALSE(levelManager->isHandNotEmpty);
    EXPECT_EQ(levelManager->currentPickUpID, -1);
    EXPECT_FALSE(ui->ThrowButton->activeSelf());
    ASSERT_EQ(refs->dropObjects.size(), 1u);
    auto dropped = refs->dropObjects[0];
    EXPECT_TRUE(dropped->activeSelf());
    EXPECT_FLOAT_EQ(dropped->getComponent<game::Pickable>()->quantity, 7.0f);
    EXPECT_EQ(aimInfo(*dropped), "Gasoline\n7 / 10L");
}

TEST_F(PickUpTest, TheCrosshairNamesOnlyTheOilAndGasolineCans) {
    struct Case {
        int kind;
        float quantity;
        const char* text;
    };
    for (const Case c : {Case{0, 3.4f, "Engine Oil\n3 / 4L"}, Case{1, 0.0f, "Gasoline\n0 / 10L"},
                         Case{1, 9.5f, "Gasoline\n10 / 10L"}, Case{2, 5.0f, ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(aimInfo(lying(c.kind, c.quantity)->gameObject()), c.text);
    }
    auto door = object("Door");
    EXPECT_EQ(aimInfo(*door), "");
    EXPECT_TRUE(kits::fps::FpsHooks::current().outlines(*door));
    auto lid = object("EngineoilLid");
    EXPECT_FALSE(kits::fps::FpsHooks::current().outlines(*lid));
}

// Walking forward throws the dropped object twice as hard as setting it down standing, along the
// way the player faces.
TEST_F(PickUpTest, DroppingWhileWalkingForwardPushesTwiceAsHard) {
    std::vector<glm::vec3> pushes;
    for (const float forward : {0.0f, 1.0f}) {
        walker->setMove({0.0f, forward});
        lying(2, 1.0f)->PickUpItem();
        dropInput();
        pushes.push_back(lastDropped()->getComponent<engine::Rigidbody>()->velocity());
        engine::Object::destroy(lastDropped());
        refs->dropObjects.clear();
        frames(1);
    }
    EXPECT_GT(pushes[0].x, 0.0f);
    EXPECT_NEAR(pushes[0].z, 0.0f, 1e-3f);
    EXPECT_NEAR(pushes[1].x, 2.0f * pushes[0].x, 1e-3f);
}

// The list keeps the first dropped object of each kind; picking up any object of a kind takes that
// kind's entry out, and a new item of a kind put in the hand replaces the one lying about.
TEST_F(PickUpTest, DropObjectsHoldsOneEntryPerKind) {
    for (int i = 0; i < 2; ++i) {
        lying(1, 5.0f)->PickUpItem();
        dropInput();
    }
    lying(0, 2.0f)->PickUpItem();
    dropInput();
    ASSERT_EQ(refs->dropObjects.size(), 2u);
    EXPECT_EQ(refs->dropObjects[0]->getComponent<game::Pickable>()->pickableIndex, 1);
    EXPECT_EQ(refs->dropObjects[1]->getComponent<game::Pickable>()->pickableIndex, 0);

    lying(1, 5.0f)->PickUpItem();
    ASSERT_EQ(refs->dropObjects.size(), 1u);
    EXPECT_EQ(refs->dropObjects[0]->getComponent<game::Pickable>()->pickableIndex, 0);
    dropInput();

    auto oilLying = refs->dropObjects[0];
    levelManager->EnablePickableObject(0);
    frames(1);
    EXPECT_FALSE(oilLying) << "the dropped oil can is destroyed";
    EXPECT_EQ(refs->dropObjects.size(), 1u) << "only the fuel can dropped last is left";
    EXPECT_TRUE(models[0]->gameObject().activeSelf());
}

// A new item in the hand shows the instruction of the dropped object that stands at the item's
// place in the list, once the item's own kind has left it; with no object at that place the
// instruction shown stays.
TEST_F(PickUpTest, AnItemPutInTheHandShowsTheInstructionOfTheDroppedObjectAtItsPlace) {
    for (int kind : {1, 2}) {
        lying(kind, 1.0f)->PickUpItem();
        dropInput();
    }
    ASSERT_EQ(refs->dropObjects.size(), 2u);
    instructions->ShowSimpleInstrucion(3);
    levelManager->EnablePickableObject(0);
    EXPECT_EQ(instructionText->text, "text 11") << "place 0 holds the fuel can, instruction 11";
    instructions->ShowSimpleInstrucion(3);
    levelManager->EnablePickableObject(1);
    frames(1);
    EXPECT_EQ(refs->dropObjects.size(), 1u) << "the dropped fuel can is gone";
    EXPECT_EQ(instructionText->text, "text 3") << "place 1 is empty now";
}

// With something in the hands a second pick-up is refused; one held weapon is still put away.
TEST_F(PickUpTest, OnlyOneThingIsCarriedAtATimeAndAHeldWeaponIsPutAway) {
    auto weaponsRoot = object("FpsWeapons");
    auto weapons = weaponsRoot->addComponent<kits::fps::FpsWeapons>();
    for (int i = 0; i < 2; ++i) {
        auto weapon = object("Weapon" + std::to_string(i), weaponsRoot)->addComponent<kits::fps::FpsWeapon>();
        weapon->owned = true;
        weapons->weaponOrder.push_back(weapon);
    }
    refs->fpsWeapons = weaponsRoot;
    frames(1);
    weapons->selectWeaponLocaly(1);
    seconds(1.0);
    ASSERT_EQ(weapons->currentWeapon, 1);
    EXPECT_TRUE(levelManager->isPlayerHoldWeapon) << "the end of the switch tells the level manager";

    lying(0, 4.0f)->PickUpItem();
    auto second = lying(1, 4.0f);
    second->PickUpItem();
    seconds(1.0);
    EXPECT_EQ(weapons->currentWeapon, 0);
    EXPECT_FALSE(levelManager->isPlayerHoldWeapon);
    EXPECT_EQ(levelManager->currentPickUpID, 0);
    EXPECT_FALSE(models[1]->gameObject().activeSelf());
    EXPECT_TRUE(second) << "the refused can stays in the world";
}

// The drop input does nothing while a weapon is in hand: it must be the empty hands.
TEST_F(PickUpTest, AWeaponInHandBlocksTheDrop) {
    auto weaponsRoot = object("FpsWeapons");
    auto weapons = weaponsRoot->addComponent<kits::fps::FpsWeapons>();
    for (int i = 0; i < 2; ++i) {
        auto weapon = object("Weapon" + std::to_string(i), weaponsRoot)->addComponent<kits::fps::FpsWeapon>();
        weapon->owned = true;
        weapons->weaponOrder.push_back(weapon);
    }
    refs->fpsWeapons = weaponsRoot;
    lying(1, 4.0f)->PickUpItem();
    weapons->selectWeaponLocaly(1);
    seconds(1.0);
    weapons->DropThrow();
    frames(1);
    EXPECT_TRUE(levelManager->isHandNotEmpty);
    EXPECT_TRUE(refs->dropObjects.empty());
    weapons->selectWeaponLocaly(0);
    seconds(1.0);
    weapons->DropThrow();
    frames(1);
    EXPECT_FALSE(levelManager->isHandNotEmpty);
    EXPECT_EQ(refs->dropObjects.size(), 1u);
}

// A kind without a hand-held model is content gone wrong: one error names the object, and nothing
// else happens. A model without a world template ends the carry and leaves nothing behind.
TEST_F(PickUpTest, AKindWithoutAModelOrAModelWithoutATemplate) {
    auto stray = lying(7, 4.0f);
    stray->gameObject().name = "StrayCan";
    engine::LogCapture log;
    const std::size_t mark = audio_->logMark();
    stray->PickUpItem();
    frames(1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "/StrayCan"));
    EXPECT_TRUE(stray);
    EXPECT_FALSE(levelManager->isHandNotEmpty);
    EXPECT_TRUE(playedSince(mark).empty());

    models[2]->dropableObj.reset();
    lying(2, 4.0f)->PickUpItem();
    frames(1);
    const auto before = engine::GameObject::findObjectsOfType<game::Pickable>().size();
    dropInput();
    frames(1);
    EXPECT_FALSE(levelManager->isHandNotEmpty);
    EXPECT_EQ(engine::GameObject::findObjectsOfType<game::Pickable>().size(), before);
    EXPECT_TRUE(refs->dropObjects.empty());
}

TEST_F(PickUpTest, AnActionReceiverFiresItsEventsOrLogsThatItIsNotConfigured) {
    auto receiver = object("Lever")->addComponent<game::ActionReceiver>();
    engine::LogCapture log;
    receiver->gameObject().sendMessage("PickUpItem", nlohmann::json("/FpsPlayer"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ActionReceiver is Not Configured"));

    auto lamp = object("Lamp", {}, false);
    receiver->Event.entries.push_back({lamp, "GameObject", "SetActive", true});
    int heard = 0;
    receiver->Event.addListener([&] { ++heard; });
    log.clear();
    receiver->PickUpItem();
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// Eating shows instruction 16 with priority and frees the parked bike's collider; the player's
// death sets the flag and ends the mission once.
TEST_F(PickUpTest, EatingAndDyingReachTheGame) {
    refs->dummyBike = object("DummyBike");
    auto box = refs->dummyBike->addComponent<engine::BoxCollider>();
    box->setEnabled(false);
    kits::fps::FpsHooks::current().consumablePicked();
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(instructions->prioritized);
    EXPECT_EQ(instructionText->text, "text 16");

    kits::fps::FpsHooks::current().death();
    EXPECT_TRUE(levelManager->isPlayerDead);
    EXPECT_TRUE(levelManager->isGameOver);
    levelManager->isGameOver = false;
    kits::fps::FpsHooks::current().death();
    EXPECT_FALSE(levelManager->isGameOver) << "a dead player dies once";
}
