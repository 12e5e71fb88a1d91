#include "CoreFixture.h"

#include "game/core/ConstantsManager.h"
#include "game/core/SingletonNonDestroy.h"

using engine::GameObject;
using game::ConstantsManager;

namespace {

class Keeper : public game::SingletonNonDestroy<Keeper> {
public:
    int visits = 0;
};

}  // namespace

TEST_F(CoreTest, InstanceOfAnInactiveObjectIsNoneAndAMissIsNotKept) {
    auto go = GameObject::create("Constants");
    go->setActive(false);
    auto manager = go->addComponent<ConstantsManager>();
    EXPECT_FALSE(ConstantsManager::Instance());

    go->setActive(true);
    EXPECT_EQ(ConstantsManager::Instance(), manager);

    // Once found it is kept while its object exists, active or not.
    go->setActive(false);
    EXPECT_EQ(ConstantsManager::Instance(), manager);
}

TEST_F(CoreTest, InstanceAfterASceneChangeIsTheNewScenesManager) {
    writeScene(0, {object("MenuConstants", "ConstantsManager")});
    writeScene(1, {object("GameplayConstants", "ConstantsManager")});
    loadScene(1);
    auto gameplay = ConstantsManager::Instance();
    ASSERT_TRUE(gameplay);
    EXPECT_EQ(gameplay->gameObject().name, "GameplayConstants");

    loadScene(0);
    EXPECT_FALSE(gameplay);
    ASSERT_TRUE(ConstantsManager::Instance());
    EXPECT_EQ(ConstantsManager::Instance()->gameObject().name, "MenuConstants");
}

TEST_F(CoreTest, OfTwoActiveInstancesTheFirstFoundServesUntilDestroyed) {
    auto first = GameObject::create("First")->addComponent<ConstantsManager>();
    auto second = GameObject::create("Second")->addComponent<ConstantsManager>();
    EXPECT_EQ(ConstantsManager::Instance(), first);
    EXPECT_EQ(GameObject::findObjectsOfType<ConstantsManager>().size(), 2u) << "the accessor destroys no duplicate";

    engine::Object::destroy(first->gameObjectRef());
    frames(1);
    EXPECT_EQ(ConstantsManager::Instance(), second);
}

TEST_F(CoreTest, AnInstanceOfAFinishedEngineIsNeverReturned) {
    GameObject::create("Old")->addComponent<ConstantsManager>();
    ASSERT_TRUE(ConstantsManager::Instance());
    engine_.reset();

    engine_ = std::make_unique<engine::Engine>();
    EXPECT_FALSE(ConstantsManager::Instance());
    auto fresh = GameObject::create("New")->addComponent<ConstantsManager>();
    EXPECT_EQ(ConstantsManager::Instance(), fresh);
}

TEST_F(CoreTest, NonDestroyingSingletonKeepsTheFirstAndDropsALaterCopy) {
    auto first = GameObject::create("First")->addComponent<Keeper>();
    EXPECT_EQ(Keeper::instance, first);
    first->visits = 3;

    writeScene(0, {});
    loadScene(0);
    ASSERT_TRUE(first) << "survives a scene change";
    auto copy = GameObject::create("Copy");
    copy->addComponent<Keeper>();
    frames(1);
    EXPECT_FALSE(copy) << "the whole object of the copy goes";
    EXPECT_EQ(Keeper::instance, first);
    EXPECT_EQ(first->visits, 3);
}
