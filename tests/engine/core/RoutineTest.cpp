/*
 * Exercises routines, which are coroutines owned by a component and resumed by the engine's
 * frames. Starting one runs its body at once up to the first wait, and later parts run as frames
 * pass. Sequencer and Watcher note their progress in steps, which the tests compare after a chosen
 * number of frames. The compile-time checks fix which closures the condition waits accept.
 */
#include "Fixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Sequencer : public Behaviour {
public:
    std::vector<std::string> steps;
    // Stays negative until waitGame has resumed.
    float resumedAt = -1;
    std::uint64_t resumedFrame = 0;

    Routine waitGame(float s) {
        steps.push_back("before");
        co_await WaitForSeconds(s);
        resumedAt = Time::time();
        resumedFrame = Time::frameCount();
        steps.push_back("after");
    }
    Routine waitReal(float s) {
        co_await WaitForSecondsRealtime(s);
        steps.push_back("real");
    }
    Routine forever() {
        // The loop has no exit, so the routine ends only from outside: by its handle, or when its
        // owner is deactivated or destroyed.
        for (;;) {
            co_await WaitForNextFrame{};
            steps.push_back("tick");
        }
    }
    Routine child() {
        co_await WaitForSeconds(0.1f);
        steps.push_back("child done");
    }
    Routine parent() {
        // The child runs as a routine of its own on the same component, and the parent waits on
        // its handle, so "child done" comes first.
        co_await startRoutine(child());
        steps.push_back("parent done");
    }
    Routine failing() {
        // Waiting first moves the throw out of the startRoutine call and into a frame, where the
        // engine has to deal with it.
        co_await WaitForNextFrame{};
        throw std::runtime_error("routine broke");
    }
};

struct Started {
    Ref<GameObject> go;
    Ref<Sequencer> s;
};

Started make() {
    auto go = GameObject::create("Seq");
    return {go, go->addComponent<Sequencer>()};
}

}  // namespace

TEST_F(EngineTest, StartingRunsToTheFirstWait) {
    auto [go, s] = make();
    s->startRoutine(s->waitGame(1));
    EXPECT_EQ(s->steps, std::vector<std::string>{"before"});
}

TEST_F(EngineTest, GameTimeWaitStandsStillAtTimeScaleZeroAndResumesAtTheFirstFrameAtOrPastIt) {
    auto [go, s] = make();
    frames(1);
    const float t0 = Time::time();
    s->startRoutine(s->waitGame(2.5f));
    Time::setTimeScale(0);
    // Ten seconds of frames at time scale 0 are far more than the 2.5 s wait, yet it must not
    // move.
    frames(600);
    EXPECT_EQ(s->steps.size(), 1u);
    Time::setTimeScale(1);
    while (s->steps.size() == 1) frames(1);
    // The wait ends at the first frame at or past 2.5 s, so it may be late by less than one frame.
    // The small margin below allows for float rounding.
    EXPECT_GE(s->resumedAt - t0, 2.5f - 1e-4f);
    EXPECT_LT(s->resumedAt - t0, 2.5f + 1.0f / 60.0f);
}

TEST_F(EngineTest, ShortWaitResumesNoEarlierThanTheNextFrame) {
    auto [go, s] = make();
    frames(1);
    const auto f0 = Time::frameCount();
    // 1 ms is far shorter than a frame of about 16.7 ms, but the wait still does not end inside
    // the starting call.
    s->startRoutine(s->waitGame(0.001f));
    EXPECT_EQ(s->steps.size(), 1u);
    frames(1);
    EXPECT_EQ(s->resumedFrame, f0 + 1);
}

TEST_F(EngineTest, RealTimeWaitRunsWhilePaused) {
    auto [go, s] = make();
    s->startRoutine(s->waitReal(0.5f));
    Time::setTimeScale(0);
    // Real time here is the step handed to frame, not the wall clock. 0.5 s are 30 frames, so 29
    // are too few and 31 are enough whatever the rounding.
    frames(29);
    EXPECT_TRUE(s->steps.empty());
    frames(2);
    EXPECT_EQ(s->steps, std::vector<std::string>{"real"});
}

TEST_F(EngineTest, DeactivatingTheOwnerStopsItsRoutinesButDisablingDoesNot) {
    auto [go, s] = make();
    auto h = s->startRoutine(s->forever());
    frames(2);
    s->setEnabled(false);
    frames(2);
    // Two ticks came before the component was disabled and two after it, so disabling stopped
    // nothing.
    EXPECT_EQ(s->steps.size(), 4u);
    go->setActive(false);
    EXPECT_FALSE(h.running());
    go->setActive(true);
    frames(3);
    // Still four: activating the object again does not bring back the routine that its
    // deactivation ended.
    EXPECT_EQ(s->steps.size(), 4u);
}

TEST_F(EngineTest, StoppingByHandleAndAwaitingAnotherRoutine) {
    auto [go, s] = make();
    auto h = s->startRoutine(s->forever());
    frames(1);
    s->stopRoutine(h);
    frames(2);
    EXPECT_EQ(s->steps.size(), 1u);
    s->steps.clear();
    s->startRoutine(s->parent());
    // The child's 0.1 s take about six frames, so ten leave room for the parent to go on
    // afterwards.
    frames(10);
    EXPECT_EQ(s->steps, (std::vector<std::string>{"child done", "parent done"}));
}

TEST_F(EngineTest, DestroyedOwnerEndsItsRoutinesAndAThrowingRoutineIsLogged) {
    LogCapture log;
    auto [go, s] = make();
    s->startRoutine(s->failing());
    s->startRoutine(s->forever());
    frames(2);
    EXPECT_TRUE(log.contains(LogLevel::Error, "routine broke"));
    Object::destroy(go);
    frames(3);
    EXPECT_FALSE(s);
}

namespace {

// Waits on another object through a handle, the way a mission watches its cut-scene.
class Watcher : public Behaviour {
public:
    Ref<GameObject> watched;
    std::vector<std::string> steps;
    Routine whileActive() {
        // The routine keeps its own copy of the handle, so pointing watched at another object
        // later does not change what it waits for.
        auto target = watched;
        // The handle is tested before it is used, so a destroyed object counts as no longer shown
        // and ends the wait without throwing.
        auto shown = [target] { return target && target->activeSelf(); };
        co_await WaitWhile(shown);
        steps.push_back("hidden");
    }
    Routine untilGone() {
        auto target = watched;
        auto gone = [target] { return !target; };
        co_await WaitUntil(gone);
        steps.push_back("gone");
    }
    Routine untilFlag() {
        // This closure holds just a plain pointer, so it can be written inline.
        co_await WaitUntil([this] { return !steps.empty(); });
        steps.push_back("flag");
    }
};

using HandleCondition = decltype([target = Ref<GameObject>()] { return bool(target); });

}  // namespace

// A closure that holds a handle would be released twice if made inside the co_await (see
// WaitCondition), so the waits take it only named; one of plain values may be written inline.
static_assert(!std::is_constructible_v<WaitWhile, HandleCondition>);
static_assert(!std::is_constructible_v<WaitUntil, HandleCondition>);
// A reference type stands for a named closure, while the bare types above stand for a temporary.
static_assert(std::is_constructible_v<WaitWhile, HandleCondition&>);
static_assert(std::is_constructible_v<WaitUntil, const HandleCondition&>);
static_assert(std::is_constructible_v<WaitUntil, decltype([] { return true; })>);

TEST_F(EngineTest, ConditionsHoldingHandlesResumeAndOutliveWhatTheyWatchedAndTheEngine) {
    auto go = GameObject::create("Watcher");
    auto w = go->addComponent<Watcher>();
    auto watched = GameObject::create("Watched");
    w->watched = watched;
    w->startRoutine(w->whileActive());
    w->startRoutine(w->untilGone());
    frames(2);
    EXPECT_TRUE(w->steps.empty());
    watched->setActive(false);
    frames(1);
    EXPECT_EQ(w->steps, std::vector<std::string>{"hidden"});
    Object::destroy(watched);
    // The object goes at the end of the first frame, so untilGone may need the second one to find
    // its handle empty.
    frames(2);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"hidden", "gone"}));

    // Still waiting when the engine shuts down: the conditions are dropped after what they hold.
    auto again = GameObject::create("Again");
    w->watched = again;
    w->steps.clear();
    w->startRoutine(w->whileActive());
    w->startRoutine(w->untilGone());
    w->startRoutine(w->untilFlag());
    frames(2);
    // All three conditions still hold their routines back: the new object is alive and active, and
    // steps is empty.
    EXPECT_TRUE(w->steps.empty());
    // Ends the engine with these routines suspended, inside the test. The fixture's own reset
    // later finds the pointer already empty.
    engine_.reset();
}
