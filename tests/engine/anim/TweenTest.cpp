/*
 * Starts tweens through the static Tween functions, steps the engine with frames() and checks
 * where the target then stands. Thirty frames carry a one-second tween halfway, so the frame
 * counts read as sixtieths of a second. A chain of setters ends in id(), and that number is what
 * pause, resume, cancel and isTweening take later. Values sampled on the way are compared with a
 * tolerance, values after the end mostly exactly.
 */
#include "AnimFixture.h"

#include "engine/anim/Tween.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Rotation.h"

using namespace engine;

namespace {

constexpr float kNear = 1e-3f;

}  // namespace

class TweenTest : public AnimTest {
protected:
    // Base classes are constructed before members, so engine_ from AnimTest already exists when
    // this object is created.
    Ref<GameObject> go = GameObject::create("Arrow");
    Transform& t() { return go->transform(); }
};

TEST_F(TweenTest, RunsForItsDurationAndEndsOnTheTarget) {
    int completed = 0;
    // Linear over 60 frames: after 30 the x is 2 * 0.5 = 1.
    int id = Tween::moveLocal(t(), {2, 0, 0}, 1.0f).setEase(Ease::Linear).setOnComplete([&] { ++completed; }).id();
    frames(30);
    EXPECT_NEAR(t().localPosition().x, 1.0f, kNear);
    EXPECT_TRUE(Tween::isTweening(id));
    frames(30);
    EXPECT_EQ(t().localPosition(), glm::vec3(2, 0, 0));
    EXPECT_FALSE(Tween::isTweening(id));
    // A second's worth of frames past the end shows that the completion is not called again.
    frames(60);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, WithoutAnEaseItEasesOutQuadratically) {
    Tween::moveLocalY(t(), 1.0f, 1.0f);
    frames(30);
    // Quadratic ease-out at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear tween would stand
    // at 0.5.
    EXPECT_NEAR(t().localPosition().y, 0.75f, kNear);
}

TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndValue) {
    auto text = GameObject::create("AccuracyText");
    auto panel = GameObject::create("Banner");
    auto group = panel->addComponent<FakeGroup>();
    float value = 0;
    // These curves bounce or overshoot on the way, so the exact comparisons below hold only if the
    // last step lands on the end value itself. The longest tween lasts 60 frames, and 61 are run.
    Tween::scale(text->transform(), {1.5f, 1.5f, 1}, 1.0f).setEase(Ease::InBounce);
    Tween::move(t(), {3, 4, 5}, 0.5f).setEase(Ease::OutElastic);
    Tween::rotateLocal(panel->transform(), {0, 90, 0}, 0.7f).setEase(Ease::InOutBack);
    Tween::fade(*panel, 0.0f, 0.3f);
    Tween::value(go, 100.0f, 25.0f, 0.9f, [&](float v) { value = v; }).setEase(Ease::OutBounce);
    frames(61);
    EXPECT_EQ(text->transform().localScale(), glm::vec3(1.5f, 1.5f, 1));
    EXPECT_EQ(t().position(), glm::vec3(3, 4, 5));
    EXPECT_TRUE(Rotation::approximatelyEqual(panel->transform().localRotation(), Rotation::euler(0, 90, 0)));
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(value, 25.0f);
}

TEST_F(TweenTest, OneAxisLeavesTheOtherCoordinatesToOthers) {
    Tween::moveLocalZ(t(), 2.0f, 1.0f).setEase(Ease::Linear);
    frames(30);
    // Passing the current z back leaves the tweened axis undisturbed, while the new x and y must
    // survive the remaining 30 frames.
    t().setLocalPosition({5, 6, t().localPosition().z});
    frames(30);
    EXPECT_EQ(t().localPosition(), glm::vec3(5, 6, 2));
}

TEST_F(TweenTest, PingPongGoesBackAndForthWithoutEnd) {
    bool completed = false;
    int id = Tween::moveLocalZ(t(), 1.0f, 0.5f)
                 .setEase(Ease::Linear)
                 .setLoopPingPong()
                 .setOnComplete([&] { completed = true; })
                 .id();
    // One pass takes 30 frames, so a sample every 15 sees the middle and the end of each pass: up
    // to 1, back to 0, then up again.
    const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
    for (float z : expected) {
        frames(15);
        EXPECT_NEAR(t().localPosition().z, z, kNear);
    }
    // Another 20 passes, far beyond the first return to the start, must not end it.
    frames(600);
    EXPECT_TRUE(Tween::isTweening(id));
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CountedLoopsEndWhereTheirLastCycleEnds) {
    int completed = 0;
    // A counted ping-pong cycle is there and back, so two cycles take 4 * 0.5 = 2 s and end at the
    // start. Plain loops jump back instead: three take 1.5 s and end on the target.
    Tween::moveLocalX(t(), 1.0f, 0.5f).setEase(Ease::Linear).setLoopPingPong(2).setOnComplete([&] { ++completed; });
    auto other = GameObject::create("Other");
    Tween::moveLocalX(other->transform(), 1.0f, 0.5f).setEase(Ease::Linear).setLoops(3);
    // At 1.25 s the ping-pong is 0.25 s into its second cycle and the plain loop 0.25 s into its
    // third, so both stand at 0.5. Had the 2 counted single passes, the first would already rest
    // at 0.
    frames(75);
    EXPECT_NEAR(t().localPosition().x, 0.5f, kNear);
    EXPECT_NEAR(other->transform().localPosition().x, 0.5f, kNear);
    frames(45);
    EXPECT_EQ(t().localPosition().x, 0.0f);
    EXPECT_EQ(other->transform().localPosition().x, 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, PausedByIdItHoldsAndResumesWhereItStopped) {
    auto other = GameObject::create("Other");
    int paused = Tween::moveLocalY(t(), 1.0f, 1.0f).setEase(Ease::Linear).id();
    Tween::moveLocalY(other->transform(), 1.0f, 1.0f).setEase(Ease::Linear);
    frames(30);
    Tween::pause(paused);
    Tween::pause(987654);  // no such tween
    frames(30);
    EXPECT_NEAR(t().localPosition().y, 0.5f, kNear);
    EXPECT_EQ(other->transform().localPosition().y, 1.0f);
    Tween::resume(paused);
    // The 30 paused frames do not count: 30 + 15 running frames give 0.75.
    frames(15);
    EXPECT_NEAR(t().localPosition().y, 0.75f, kNear);
    frames(15);
    EXPECT_EQ(t().localPosition().y, 1.0f);
}

TEST_F(TweenTest, CancelledByIdItStopsWithoutCompleting) {
    bool completed = false;
    int id = Tween::moveLocalY(t(), 1.0f, 1.0f).setOnComplete([&] { completed = true; }).id();
    frames(10);
    // Taken after 10 frames and later compared exactly, since a cancelled tween may neither write
    // again nor jump to its target.
    const float y = t().localPosition().y;
    Tween::cancel(id);
    frames(60);
    EXPECT_EQ(t().localPosition().y, y);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ACompletionCallbackMayStartTheNextTween) {
    // A breathing loop: up, then down from the completion, then up again.
    float weight = 0;
    int cycles = 0;
    // Both functions are declared first because each one starts the other. The lambdas hold
    // references, so up may still be empty when down is defined, but it must be set before the
    // first completion runs.
    std::function<void()> up;
    std::function<void()> down = [&] {
        Tween::value(go, weight, 0.0f, 0.5f, [&](float v) { weight = v; }).setOnComplete([&] { up(); });
    };
    up = [&] {
        ++cycles;
        // The start value is read from weight at the time of the call, so each tween continues
        // from where the one before it ended.
        Tween::value(go, weight, 100.0f, 0.5f, [&](float v) { weight = v; }).setOnComplete(down);
    };
    up();
    frames(30);
    // The completion has already started the downward tween in this frame, yet weight still shows
    // the exact end value of the upward one.
    EXPECT_EQ(weight, 100.0f);
    frames(30);
    EXPECT_EQ(weight, 0.0f);
    // The second cycle was counted by the completion of the downward tween at frame 60.
    EXPECT_EQ(cycles, 2);
}

TEST_F(TweenTest, GameTimeStandsStillAtTimeScaleZeroAndRealTimeRunsOn) {
    auto menu = GameObject::create("PausePanel");
    Tween::moveLocalX(t(), 1.0f, 0.5f).setEase(Ease::Linear);
    Tween::moveLocalX(menu->transform(), 1.0f, 0.5f).setEase(Ease::Linear).setRealTime();
    // Six frames bring both tweens to a fifth of their way before game time stops.
    frames(6);
    engine_.setTimeScale(0.0f);
    const float x = t().localPosition().x;
    frames(60);
    EXPECT_EQ(t().localPosition().x, x);
    EXPECT_EQ(menu->transform().localPosition().x, 1.0f);
    engine_.setTimeScale(1.0f);
    // With the 6 frames before the pause this makes the 30 frames that 0.5 s needs, so the 60
    // frames at scale zero added nothing.
    frames(24);
    EXPECT_EQ(t().localPosition().x, 1.0f);
}

TEST_F(TweenTest, ADelayWaitsAndTheMoveStartsFromWhereTheTargetThenIs) {
    Tween::moveLocalX(t(), 10.0f, 0.5f).setEase(Ease::Linear).setDelay(0.5f);
    // One frame short of the 30-frame delay, so the target may not have moved yet.
    frames(29);
    EXPECT_EQ(t().localPosition().x, 0.0f);
    t().setLocalPosition({8, 0, 0});
    // Frame 45 is 15 frames into the move, halfway from 8 to 10. A start value taken when the
    // tween was made would give 5 instead.
    frames(16);
    EXPECT_NEAR(t().localPosition().x, 9.0f, 0.02f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    LogCapture log;
    bool completed = false;
    bool updatedAfter = false;
    bool destroyed = false;
    int id = Tween::moveLocalY(t(), 1.0f, 1.0f)
                 .setOnUpdate([&](float) { updatedAfter = destroyed; })
                 .setOnComplete([&] { completed = true; })
                 .id();
    frames(10);
    Object::destroy(go);
    // Destruction gets one frame to take effect before the flag goes up.
    frames(1);
    destroyed = true;
    frames(60);
    EXPECT_FALSE(Tween::isTweening(id));
    EXPECT_FALSE(updatedAfter);
    EXPECT_FALSE(completed);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(TweenTest, CancellingAnObjectStopsItsTweensAndNoOthers) {
    auto panel = GameObject::create("Panel");
    panel->addComponent<FakeGroup>();
    int move = Tween::moveLocalX(panel->transform(), 1.0f, 1.0f).id();
    int fade = Tween::fade(*panel, 0.0f, 1.0f).id();
    int other = Tween::moveLocalX(t(), 1.0f, 1.0f).id();
    // Both the transform's tween and the fade count as the panel's own, though they were started
    // through different arguments. They are gone at once, without a frame in between.
    Tween::cancelAll(*panel);
    EXPECT_FALSE(Tween::isTweening(move));
    EXPECT_FALSE(Tween::isTweening(fade));
    EXPECT_TRUE(Tween::isTweening(other));
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheTweenStillEnds) {
    LogCapture log;
    // The tween lasts 6 frames. The exception must not escape from frames(), nor keep the target
    // from reaching its end value.
    int id = Tween::moveLocalX(t(), 1.0f, 0.1f).setOnUpdate([](float) { throw std::runtime_error("broken bar"); }).id();
    frames(10);
    EXPECT_FALSE(Tween::isTweening(id));
    EXPECT_EQ(t().localPosition().x, 1.0f);
    EXPECT_TRUE(log.contains(LogLevel::Error, "broken bar"));
}

TEST(TweenWithoutModule, StartingIsALoggedErrorAndNothingMoves) {
    Engine e;
    LogCapture log;
    auto go = GameObject::create("Arrow");
    // An id of 0 stands for no tween, and the setters can still be chained on that result.
    EXPECT_EQ(Tween::moveLocalY(go->transform(), 1.0f, 0.5f).setLoopPingPong().id(), 0);
    // A single frame of one second is longer than the tween, so it would have finished had it been
    // started.
    e.frame(1.0);
    EXPECT_EQ(go->transform().localPosition().y, 0.0f);
    EXPECT_TRUE(log.contains(LogLevel::Error, "animation module"));
}

TEST_F(TweenTest, FadingAnObjectWithoutOpacityIsALoggedError) {
    LogCapture log;
    // The object carries no FakeGroup, the component that gives the other faded panels their
    // alpha. The error names the object by its path.
    EXPECT_EQ(Tween::fade(*go, 0.0f, 1.0f).id(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "/Arrow"));
}
