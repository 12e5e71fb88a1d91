/*
 * Checks how mission volumes react when something enters them: whose entries matter, when a
 * count-gated volume fires, and what is reported if the mission content lacks its script. Two
 * probe classes override reached() and count a call when missionScript finds Level6_Driving. The
 * tests build a content, put a probe volume at kAt and move a tagged object in and out with
 * enterAndLeave. The probe's counters, and in the last test the captured log, then show what
 * happened. Objects made inside a loop are destroyed before the next row, because the rows use the
 * same spot.
 */
#include "MissionFixture.h"

#include "game/missions/CountGatedMissionVolume.h"
#include "game/missions/Level6_Driving.h"

using namespace game;

namespace {

// Volumes as the missions make them, each calling the Level6_Driving script; a call is counted.
class EveryEntryProbe : public MissionVolume {
public:
    int calls = 0;

protected:
    void reached() override {
        // missionScript gives a false result when the content has no such script, so calls stays
        // at 0 in that case even though reached() ran.
        if (missionScript<Level6_Driving>("Level6_Driving")) ++calls;
    }
};

class GatedProbe : public CountGatedMissionVolume {
public:
    int calls = 0;

protected:
    void reached() override {
        if (missionScript<Level6_Driving>("Level6_Driving")) ++calls;
    }
};

class MissionVolumeTest : public MissionTest {
protected:
    MissionVolumeTest() {
        buildScene();
        player = mover("Player", "Player");
        stranger = mover("Stranger", "Untagged");
    }

    // The content root with its "Level" object; the script is there but switched off.
    void buildLevel(bool withScript) {
        buildContent();
        if (!withScript) return;
        // The object is inactive while the script is added and disabled, so the script is already
        // off when the object becomes active again.
        level->setActive(false);
        level->addComponent<Level6_Driving>()->setEnabled(false);
        level->setActive(true);
    }

    template <class Probe>
    engine::Ref<Probe> volume(engine::Ref<engine::GameObject> parent) {
        return triggerBox("Volume", kAt, {4, 4, 4}, parent)->template addComponent<Probe>();
    }

    // Each pass is one full entry: in to kAt, then out to kParked. The steps after each move let
    // the physics notice the change; without the trip out, the next pass would not be a new entry.
    void enterAndLeave(const engine::Ref<engine::GameObject>& who, int times = 1) {
        for (int i = 0; i < times; ++i) {
            who->transform().setPosition(kAt);
            steps(2);
            who->transform().setPosition(kParked);
            steps(2);
        }
    }

    static constexpr glm::vec3 kAt{0, 0, 10};
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> stranger;
};

// One row of the gate table: the count before the first entry, the number of player entries, and
// the calls and count expected afterwards. {0, 5, 1, 5} counts 1, 2, 3, 4, 5 and fires once, at 2.
// {2, 1, 0, 3} goes straight to 3, so it never lands on 2 and does not fire.
struct GateCase {
    int preset;
    int entries;
    int calls;
    int countAfter;
};

TEST_F(MissionVolumeTest, ACountGatedVolumeActsOnTheEntryThatBringsItsCountToTwo) {
    const GateCase cases[] = {
        {0, 1, 0, 1}, {0, 2, 1, 2}, {0, 5, 1, 5}, {1, 1, 1, 2}, {1, 4, 1, 5}, {2, 1, 0, 3}, {2, 4, 0, 6}, {7, 3, 0, 10},
    };
    buildLevel(true);
    for (const auto& c : cases) {
        auto probe = volume<GatedProbe>(content);
        probe->count = c.preset;
        enterAndLeave(player, c.entries);
        EXPECT_EQ(probe->calls, c.calls) << "preset " << c.preset << ", " << c.entries << " entries";
        EXPECT_EQ(probe->count, c.countAfter) << "preset " << c.preset << ", " << c.entries << " entries";
        // The old volume must be gone before the next row puts another one in the same place, or
        // the player would enter both.
        engine::Object::destroy(probe->gameObjectRef());
        steps(1);
    }
}

TEST_F(MissionVolumeTest, OnlyThePlayersEntriesCountOrAct) {
    buildLevel(true);
    auto gated = volume<GatedProbe>(content);
    // With the count at 1 the next counted entry fires, so a stranger's entry that counted would
    // show in both checks below.
    gated->count = 1;
    enterAndLeave(stranger, 3);
    EXPECT_EQ(gated->count, 1);
    EXPECT_EQ(gated->calls, 0);
    enterAndLeave(player);
    EXPECT_EQ(gated->calls, 1);
}

TEST_F(MissionVolumeTest, AnUngatedVolumeActsOnEveryPlayerEntry) {
    buildLevel(true);
    auto probe = volume<EveryEntryProbe>(content);
    enterAndLeave(player, 3);
    enterAndLeave(stranger);
    EXPECT_EQ(probe->calls, 3);
}

// A way for the script to be absent: whether an object tagged "Level" exists, whether the content
// hangs under a loadLevels object, and the words the error must contain.
struct MissingCase {
    const char* what;
    bool levelObject;
    bool underLoader;
    const char* problem;
};

TEST_F(MissionVolumeTest, AContentWithoutItsScriptIsReportedOnceByNameAndNothingHappens) {
    const MissingCase cases[] = {
        {"no Level object", false, false, "no object tagged \"Level\""},
        {"Level object without the script", true, false, "has no Level6_Driving script"},
        {"content made by the level loader", true, true, "has no Level6_Driving script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Ref<engine::GameObject> loader;
        if (c.underLoader) {
            loader = object("Loader");
            loader->addComponent<loadLevels>();
        }
        auto root = object("Level0", loader);
        if (c.levelObject) object("Mission", root)->tag = "Level";
        auto probe = volume<EveryEntryProbe>(root);
        steps(1);
        const glm::vec3 bikeAt = bike->transform().position();
        // Capturing starts after the scene is set up, so the count of 1 covers just what the entry
        // logs.
        engine::LogCapture log;
        enterAndLeave(player);
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Mission content \"Level0\""));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Level6_Driving"));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.problem));
        EXPECT_EQ(probe->calls, 0);
        EXPECT_EQ(bike->transform().position(), bikeAt);
        EXPECT_FALSE(gameplay->isLevelGoalComplete);
        // The root is a child of the loader when there is one, so destroying the loader takes the
        // whole content with it.
        engine::Object::destroy(c.underLoader ? loader : root);
        steps(1);
    }
}

}  // namespace
