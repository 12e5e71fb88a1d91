/*
 * Checks when and how ConstantsManager fills the preference store. The scene tests write JSON
 * scenes, load them through the fixture and then read the store back. The table test adds the
 * component directly to a bare object. Together they pin one rule: seeding happens only while
 * "tutorial" is absent or zero, and it is finished before any start() of the first frame.
 */
#include "CoreFixture.h"

#include "engine/content/Reflect.h"
#include "engine/core/Prefs.h"
#include "game/core/ConstantsManager.h"

#include <functional>

using engine::GameObject;
using engine::Prefs;
using game::ConstantsManager;

namespace {

// Reads the store in its first-frame start, as the main menu's header does.
class StoreAtStart : public engine::Behaviour {
public:
    // Both fields begin at -1, a value the store never yields here, so a start() that did not run
    // cannot pass for one that read an empty store.
    int cash = -1;
    float fuel = -1.0f;
    void start() override {
        cash = Prefs::getInt("totalCash");
        fuel = Prefs::getFloat("Fuel");
    }
    BOOST_DESCRIBE_CLASS(StoreAtStart, (engine::Behaviour), (), (), ())
};

}  // namespace

TEST_F(CoreTest, FreshStoreIsSeededBeforeAnyStartOfTheFirstScene) {
    // The scene loader creates components from the type name in the JSON, so this local type has
    // to be registered before the scene is loaded.
    KS_REGISTER(engine::TypeRegistry::instance(), StoreAtStart);
    // The reader comes first in the file: the seeding still has to be there for its start.
    writeScene(0, {object("Header", "StoreAtStart"), object("Constants", "ConstantsManager")});
    loadScene(0);

    auto reader = engine::GameObject::findObjectOfType<StoreAtStart>();
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->cash, 100);
    EXPECT_FLOAT_EQ(reader->fuel, 80.0f);
    EXPECT_EQ(Prefs::getInt("tutorial"), 1);
    EXPECT_EQ(Prefs::getInt("totalCash"), 100);
    EXPECT_EQ(Prefs::getInt("currentXPs"), 0);
    // An absent int also reads as 0, so only hasKey shows that the XP entry was really written.
    EXPECT_TRUE(Prefs::hasKey("currentXPs"));
    EXPECT_FLOAT_EQ(Prefs::getFloat("Fuel"), 80.0f);
    EXPECT_FLOAT_EQ(Prefs::getFloat("EngineOil"), 100.0f);
    EXPECT_FLOAT_EQ(Prefs::getFloat("totalSecondsPassed"), 0.3f);
    // The six are tutorial, totalCash, currentXPs, Fuel, EngineOil and totalSecondsPassed; a new
    // seeded key changes this count.
    EXPECT_EQ(engine_->prefs().values().size(), 6u) << "the mission keys stay absent";
}

TEST_F(CoreTest, SeedingDependsOnTheFirstRunMarkerOnly) {
    struct Case {
        const char* what;
        std::function<void()> store;
        int tutorial;
        int cash;
        float fuel;
        // EngineOil is set by no case itself, so its presence tells whether the seeding ran.
        bool hasOil;
    };
    const std::vector<Case> cases = {
        {"seeded store with negative cash and an empty tank",
         [] {
             Prefs::setInt("tutorial", 1);
             Prefs::setInt("totalCash", -40);
             Prefs::setFloat("Fuel", 0.0f);
         },
         1, -40, 0.0f, false},
        {"any non-zero marker counts", [] { Prefs::setInt("tutorial", 7); }, 7, 0, 0.0f, false},
        {"cash written by the menu header before the seeding ran", [] { Prefs::setInt("totalCash", 250); }, 1, 100,
         80.0f, true},
        {"marker written as zero", [] { Prefs::setInt("tutorial", 0); }, 1, 100, 80.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::deleteAll();
        c.store();
        auto go = GameObject::create("Constants");
        // No frame runs before the checks, so the seeding must take place while the component is
        // being added.
        go->addComponent<ConstantsManager>();
        EXPECT_EQ(Prefs::getInt("tutorial"), c.tutorial);
        EXPECT_EQ(Prefs::getInt("totalCash"), c.cash);
        EXPECT_FLOAT_EQ(Prefs::getFloat("Fuel"), c.fuel);
        EXPECT_EQ(Prefs::hasKey("EngineOil"), c.hasOil);
        // Destruction takes effect with the next frame; without it the manager of this case would
        // still exist in the next one.
        engine::Object::destroy(go);
        frames(1);
    }
}

TEST_F(CoreTest, AGameplaySceneAfterTheMenuKeepsTheProgress) {
    writeScene(0, {object("Constants", "ConstantsManager")});
    writeScene(1, {object("Constants", "ConstantsManager")});
    loadScene(0);
    // Both values differ from the seeds 100 and 80, so a second seeding by the gameplay scene's
    // manager would show.
    Prefs::setInt("totalCash", 35);
    Prefs::setFloat("Fuel", 12.5f);
    loadScene(1);
    EXPECT_EQ(Prefs::getInt("totalCash"), 35);
    EXPECT_FLOAT_EQ(Prefs::getFloat("Fuel"), 12.5f);
}
