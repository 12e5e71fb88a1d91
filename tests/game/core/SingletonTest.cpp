/*
 * Tests how managers are found and kept. Instance() looks up an active component, caches it while
 * its object exists and never caches a miss, while ManagerTable::scans() counts the searches
 * behind it. Required() adds a log line for a missing manager. SingletonNonDestroy works the other
 * way round: the first component claims the static instance, outlives scene loads, and later
 * copies are removed.
 */
#include "CoreFixture.h"

#include "engine/core/Log.h"
#include "game/core/ConstantsManager.h"
#include "game/core/ManagerTable.h"
#include "game/core/PrefsAndLoadingConstants.h"
#include "game/core/SingletonNonDestroy.h"

using engine::GameObject;
using game::ConstantsManager;

namespace {

// The counter gives the first instance a state of its own, so that keeping it can be told from
// replacing it.
class Keeper : public game::SingletonNonDestroy<Keeper> {
public:
    int visits = 0;
};

}  // namespace

TEST_F(CoreTest, InstanceOfAnInactiveObjectIsNoneAndAMissIsNotKept) {
    auto go = GameObject::create("Constants");
    // Deactivated before the component is added, so the manager has never been active when it is
    // first looked up.
    go->setActive(false);
    auto manager = go->addComponent<ConstantsManager>();
    EXPECT_FALSE(ConstantsManager::Instance());

    // The miss above must not have been remembered, or the manager would stay hidden after
    // activation.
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
    // A reference to a destroyed object tests as false, which is how the cached manager of the old
    // scene gives way to the new one.
    EXPECT_FALSE(gameplay);
    ASSERT_TRUE(ConstantsManager::Instance());
    EXPECT_EQ(ConstantsManager::Instance()->gameObject().name, "MenuConstants");
}

TEST_F(CoreTest, OfTwoActiveInstancesTheFirstFoundServesUntilDestroyed) {
    auto first = GameObject::create("First")->addComponent<ConstantsManager>();
    auto second = GameObject::create("Second")->addComponent<ConstantsManager>();
    EXPECT_EQ(ConstantsManager::Instance(), first);
    EXPECT_EQ(GameObject::findObjectsOfType<ConstantsManager>().size(), 2u) << "the accessor destroys no duplicate";

    // Destruction is completed by the following frame; after it the lookup moves on to the
    // remaining manager.
    engine::Object::destroy(first->gameObjectRef());
    frames(1);
    EXPECT_EQ(ConstantsManager::Instance(), second);
}

TEST_F(CoreTest, AnInstanceOfAFinishedEngineIsNeverReturned) {
    GameObject::create("Old")->addComponent<ConstantsManager>();
    ASSERT_TRUE(ConstantsManager::Instance());
    // The cache is static and outlives the engine, so it must not hand out a component of the
    // engine that has ended.
    engine_.reset();

    engine_ = std::make_unique<engine::Engine>();
    EXPECT_FALSE(ConstantsManager::Instance());
    auto fresh = GameObject::create("New")->addComponent<ConstantsManager>();
    EXPECT_EQ(ConstantsManager::Instance(), fresh);
}

TEST_F(CoreTest, NonDestroyingSingletonKeepsTheFirstAndDropsALaterCopy) {
    auto first = GameObject::create("First")->addComponent<Keeper>();
    // No frame has run yet, so the instance is claimed as soon as the component is added.
    EXPECT_EQ(Keeper::instance, first);
    first->visits = 3;

    // An empty scene contributes no Keeper, so the one found after the load can only be the first.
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

TEST_F(CoreTest, AMissWalksNoSceneWithoutTheManagerDestroyedOrAfterASceneLoad) {
    // The starting count is captured when the lambda is created, since the counter runs on across
    // tests; each call returns the scans made since then.
    auto scansSince = [start = game::ManagerTable::scans()] { return game::ManagerTable::scans() - start; };
    GameObject::create("Plain");
    // A hundred lookups make a cost per call obvious: one scan for each miss would give 100 where
    // 0 is expected.
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(ConstantsManager::Instance());
    EXPECT_EQ(scansSince(), 0) << "no manager of the type exists";

    auto hidden = GameObject::create("Hidden");
    hidden->setActive(false);
    hidden->addComponent<ConstantsManager>();
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(ConstantsManager::Instance());
    EXPECT_EQ(scansSince(), 0) << "the only one is inactive";

    auto shown = GameObject::create("Shown")->addComponent<ConstantsManager>();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ConstantsManager::Instance(), shown);
    // The first of the hundred calls scans and caches, the other 99 answer from the cache.
    EXPECT_EQ(scansSince(), 1) << "found once, then kept";

    engine::Object::destroy(shown->gameObjectRef());
    // The inactive manager goes too, so that no ConstantsManager is left for the lookups below.
    engine::Object::destroy(hidden);
    frames(1);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(ConstantsManager::Instance());
    EXPECT_EQ(scansSince(), 1) << "destroyed managers are out of the table";

    writeScene(0, {object("MenuConstants", "ConstantsManager")});
    // Scene 1 holds a different component, so it loads normally but offers no ConstantsManager.
    writeScene(1, {object("Nothing", "PrefsAndLoadingConstants")});
    loadScene(0);
    ASSERT_TRUE(ConstantsManager::Instance());
    loadScene(1);
    // Taken after the menu's lookup, which may scan to find its manager; only the misses in scene
    // 1 are measured.
    const long before = scansSince();
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(ConstantsManager::Instance());
    EXPECT_EQ(scansSince(), before) << "the menu's manager went with its scene";
}

TEST_F(CoreTest, ARequiredManagerThatIsMissingIsLoggedOnceForEachAskerWithItsPath) {
    auto asker = GameObject::create("Asker");
    auto other = GameObject::create("Other");
    // The asker is an ordinary component; its type name and object path make up the start of the
    // logged line.
    auto askingGame = asker->addComponent<game::PrefsAndLoadingConstants>();
    auto otherGame = other->addComponent<game::PrefsAndLoadingConstants>();
    // Lines logged before this mark, such as those of the setup, stay out of the comparison.
    const std::size_t mark = engine::Log::nextMark();
    // Six calls in turn from two askers must give two lines, so the record of what was logged is
    // kept per asker and not just for the last one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ConstantsManager::Required(*askingGame, "the test goes on"));
        EXPECT_FALSE(ConstantsManager::Required(*otherGame, "the test goes on"));
    }
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::linesSince(mark)) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "PrefsAndLoadingConstants at /Asker: no ConstantsManager in the scene, the test goes on",
                         "PrefsAndLoadingConstants at /Other: no ConstantsManager in the scene, the test goes on"}));

    // Earlier misses do not stick: once a manager exists, the same asker receives it.
    auto found = GameObject::create("Constants")->addComponent<ConstantsManager>();
    EXPECT_EQ(ConstantsManager::Required(*askingGame, "the test goes on"), found);
}
