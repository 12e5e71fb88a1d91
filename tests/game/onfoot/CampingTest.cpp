/*
 * Drives a tent through its life: unfolding while the build control is held, being packed into the
 * hand, serving as a bed, and being pitched again from the carried model. The packed amount runs
 * from 100 for folded to 0 for set up, and it decides whether using the tent carries it or starts
 * a sleep. The tests act through the control and the tent's own methods, let frames or seconds
 * pass, then read the tent, the shared managers and the report count.
 */
#include "OnFootFixture.h"

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Image.h"
#include "game/onfoot/BuildCampManager.h"
#include "game/onfoot/CampBehaviour.h"
#include "game/onfoot/CampPickable.h"

namespace {

// Stands in for the mission script on the "Level" object: counts the completions it is told of.
class CampReportProbe : public engine::Behaviour {
public:
    int reports = 0;
    void BuildCampComplete() { ++reports; }
    BOOST_DESCRIBE_CLASS(CampReportProbe, (engine::Behaviour), (reports, BuildCampComplete), (), ())
};

}  // namespace

// A camp site with the build control, the sleep panel and a mission object that hears of the set-up.
class CampingTest : public OnFootTest {
protected:
    CampingTest() {
        KS_REGISTER(engine::TypeRegistry::instance(), CampReportProbe);
        control = object("BuildCampManager")->addComponent<game::BuildCampManager>();
        ui->TouchHand = object("TouchHand");
        ui->BuildCampPanel = object("BuildCampPanel", {}, false);
        auto frame = object("Frame", ui->BuildCampPanel);
        sleepBar = object("SleepBar", frame)->addComponent<engine::Image>();
        auto level = object("Mission");
        level->tag = "Level";
        probe = level->addComponent<CampReportProbe>();
        refs->FpsPlayer = object("FpsPlayer", {}, false);
        frames(1);
    }
    // Time scale is global and sleeping sets it to 0, so a test that stops early would otherwise
    // leave the next one with frozen time.
    ~CampingTest() override { engine::Time::setTimeScale(1.0f); }

    engine::Ref<game::CampPickable> camp(float packed, bool withShape = true) {
        auto go = object("Camp");
        go->tag = "Usable";
        go->addComponent<engine::MeshFilter>()->shape = engine::MeshShape::Cone;
        if (withShape) {
            auto mesh = go->addComponent<engine::SkinnedMeshRenderer>();
            mesh->blendShapes.push_back({"Packed", packed, {0.3f, 0.2f, 0.5f}, {0.0f, -0.4f, 0.0f}});
        }
        auto pickable = go->addComponent<game::CampPickable>();
        pickable->pickableIndex = 0;
        pickable->instructionIndex = 12;
        pickable->CampCam = object("CampCam", go, false);
        frames(1);
        return pickable;
    }
    // The model starts inactive, as when the hand is empty. It points back at the tent it stands
    // for, and hitpoint sets where a drop pitches it.
    engine::Ref<engine::GameObject> handHeldCamp(const engine::Ref<game::CampPickable>& templateCamp) {
        auto model = object("CarriedCamp", carried, false);
        auto behaviour = model->addComponent<game::CampBehaviour>();
        behaviour->dropableObj = templateCamp->gameObjectRef();
        behaviour->hitpoint = {20.0f, 0.0f, 5.0f};
        return model;
    }

    engine::Ref<game::BuildCampManager> control;
    engine::Ref<engine::Image> sleepBar;
    engine::Ref<CampReportProbe> probe;
};

TEST_F(CampingTest, AHalfBuiltCampStaysHalfBuiltAndContinuesWhenTheControlIsHeldAgain) {
    auto tent = camp(100.0f);
    control->PressToBuildCamp();
    EXPECT_FALSE(ui->TouchHand->activeSelf());
    seconds(2.0);
    control->UnPressToBuildCamp();
    EXPECT_TRUE(ui->TouchHand->activeSelf());
    frames(2);
    const float half = tent->packedAmount();
    ASSERT_GT(half, 0.0f);
    ASSERT_LT(half, 100.0f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(tent->packedAmount(), half);

    // The sequences started before the release write at once, so it unfolds faster than at first.
    control->PressToBuildCamp();
    frames(3);
    EXPECT_LT(tent->packedAmount(), half - 0.5f);
    seconds(6.0);
    EXPECT_LE(tent->packedAmount(), 0.0f);
    control->UnPressToBuildCamp();
    // The report comes two seconds after a sequence finds the tent set up, hence 2.2. Holding
    // twice starts more than one sequence, so the check asks for at least one report, not exactly
    // one.
    seconds(2.2);
    EXPECT_GT(probe->reports, 0);
}

TEST_F(CampingTest, PickingUpAHalfBuiltCampPacksItButKeepsTheUnfoldSpeed) {
    auto tent = camp(100.0f);
    auto model = handHeldCamp(tent);
    control->PressToBuildCamp();
    seconds(1.5);
    control->UnPressToBuildCamp();
    frames(2);
    const float reached = tent->packedTarget();
    ASSERT_LT(reached, 100.0f);
    tent->removeOnUse = false;
    tent->PickUpItem();
    // A partly unfolded tent is carried, not slept in. Picking it up puts the visible amount back
    // to 100 but leaves the target at the value reached, which is why the next hold drops straight
    // below it.
    EXPECT_FLOAT_EQ(tent->packedAmount(), 100.0f);
    EXPECT_FLOAT_EQ(tent->packedTarget(), reached);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(levelManager->isHandNotEmpty);
    EXPECT_EQ(levelManager->currentPickUpID, 0);
    EXPECT_TRUE(ui->ThrowButton->activeSelf());
    EXPECT_EQ(instructionText->text, "text 12");

    // Holding again starts from the lower value: the first write is below where it stopped.
    control->PressToBuildCamp();
    seconds(0.3);
    EXPECT_LT(tent->packedAmount(), reached);
}

TEST_F(CampingTest, SleepingStopsGameTimeForAboutTwoAndAHalfRealSecondsWithTheCampUnusable) {
    // At 0 the tent is set up, so using it starts a sleep: the hand stays empty and the tag is
    // taken away until the sleep ends.
    auto tent = camp(0.0f);
    tent->PickUpItem();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(tent->gameObject().tag, "Untagged");
    EXPECT_TRUE(tent->CampCam->activeSelf());
    EXPECT_TRUE(ui->BuildCampPanel->activeSelf());
    EXPECT_FALSE(levelManager->isHandNotEmpty);
    // The waits add up to 1.35, 2.45 and 2.7 seconds: the bar is near half at the first, time is
    // still stopped at the second, and all is restored by the third. They have to count real time,
    // since game time stands still.
    seconds(1.35);
    EXPECT_NEAR(sleepBar->fillAmount(), 0.5f, 0.11f);
    seconds(1.1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    seconds(0.25);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(tent->gameObject().tag, "Usable");
    EXPECT_FALSE(tent->CampCam->activeSelf());
    EXPECT_FALSE(ui->BuildCampPanel->activeSelf());
}

TEST_F(CampingTest, ASetUpCampReportsTwoSecondsAfterItsUnfoldSequenceFindsItDone) {
    auto tent = camp(0.0f);
    tent->OpenCamp();
    seconds(2.05);
    EXPECT_EQ(probe->reports, 0);
    seconds(0.1);
    EXPECT_EQ(probe->reports, 1);
}

TEST_F(CampingTest, ADroppedCampIsPitchedAtTheSiteAndUnfoldsWhileTheControlIsHeld) {
    // The pattern sits under an inactive parent, so the search below can tell the pitched copy
    // from it by activeInHierarchy.
    auto templates = object("Templates", {}, false);
    auto pattern = camp(100.0f);
    pattern->transform().setParent(&templates->transform(), false);
    auto model = handHeldCamp(pattern);
    model->setActive(true);
    levelManager->isHandNotEmpty = true;
    levelManager->currentPickUpID = 0;
    model->getComponent<game::CampBehaviour>()->DropPickedObject();
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(levelManager->isHandNotEmpty);
    EXPECT_EQ(levelManager->currentPickUpID, -1);

    engine::Ref<game::CampPickable> pitched;
    for (const auto& found : engine::GameObject::findObjectsOfType<game::CampPickable>())
        if (found->gameObject().activeInHierarchy()) pitched = found;
    ASSERT_TRUE(pitched);
    // The tent lands one unit along x from hitpoint: 20 + 1 = 21.
    EXPECT_EQ(pitched->transform().position(), glm::vec3(21.0f, 0.0f, 5.0f));
    seconds(1.0);
    EXPECT_FLOAT_EQ(pitched->packedAmount(), 100.0f);
    control->PressToBuildCamp();
    seconds(1.0);
    EXPECT_LT(pitched->packedAmount(), 100.0f);
}

TEST_F(CampingTest, ACampWithoutABlendShapeIsReportedOnceAndCountsAsSetUp) {
    engine::LogCapture log;
    auto tent = camp(0.0f, false);
    // Switching the tent off and on gives it a second chance to log, and the count must still be
    // 1. The capture starts before the tent is built, so the first message is caught too.
    tent->gameObject().setActive(false);
    tent->gameObject().setActive(true);
    EXPECT_EQ(log.occurrences("Camp at /Camp: it has no SkinnedMeshRenderer"), 1);
    tent->OpenCamp();
    seconds(2.2);
    EXPECT_EQ(probe->reports, 1);
    tent->PickUpItem();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}
