#include "Fixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Sequencer : public Behaviour {
public:
    std::vector<std::string> steps;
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
        co_await startRoutine(child());
        steps.push_back("parent done");
    }
    Routine failing() {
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
    frames(600);
    EXPECT_EQ(s->steps.size(), 1u);
    Time::setTimeScale(1);
    while (s->steps.size() == 1) frames(1);
    EXPECT_GE(s->resumedAt - t0, 2.5f - 1e-4f);
    EXPECT_LT(s->resumedAt - t0, 2.5f + 1.0f / 60.0f);
}

TEST_F(EngineTest, ShortWaitResumesNoEarlierThanTheNextFrame) {
    auto [go, s] = make();
    frames(1);
    const auto f0 = Time::frameCount();
    s->startRoutine(s->waitGame(0.001f));
    EXPECT_EQ(s->steps.size(), 1u);
    frames(1);
    EXPECT_EQ(s->resumedFrame, f0 + 1);
}

TEST_F(EngineTest, RealTimeWaitRunsWhilePaused) {
    auto [go, s] = make();
    s->startRoutine(s->waitReal(0.5f));
    Time::setTimeScale(0);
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
    EXPECT_EQ(s->steps.size(), 4u);
    go->setActive(false);
    EXPECT_FALSE(h.running());
    go->setActive(true);
    frames(3);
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
