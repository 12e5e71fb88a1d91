/*
 * Checks three ways of calling an operation by name: after a delay with invoke, at once with a
 * message, and from the stored entries of an EventList. Recorder's hits counter shows whether and
 * how often a call arrived. Delays run in game time, so the tests turn seconds into frames of 1/60
 * s.
 */
#include "Fixture.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"

using namespace engine;
using probe::Recorder;

TEST_F(EngineTest, InvokeFiresOnceAfterTheDelayInGameTime) {
    auto go = GameObject::create("I");
    auto r = go->addComponent<Recorder>();
    frames(1);
    r->invoke("Hit", 4.0f);
    EXPECT_TRUE(r->isInvoking("Hit"));
    // 4 s are 240 frames: after 239 the call is still pending, and the next frame fires it.
    frames(239);
    EXPECT_EQ(r->hits, 0);
    frames(1);
    EXPECT_EQ(r->hits, 1) << "fires in the frame 4 s later";
    frames(300);
    EXPECT_EQ(r->hits, 1);
    EXPECT_FALSE(r->isInvoking("Hit"));
}

TEST_F(EngineTest, InvokeStandsStillWhilePausedAndCancelStopsIt) {
    auto go = GameObject::create("I");
    auto r = go->addComponent<Recorder>();
    r->invoke("Hit", 1.0f);
    Time::setTimeScale(0);
    // Two seconds of frames pass, but at time scale 0 game time stands still and the 1 s delay
    // does not run out.
    frames(120);
    EXPECT_EQ(r->hits, 0);
    r->cancelInvoke("Hit");
    Time::setTimeScale(1);
    frames(120);
    EXPECT_EQ(r->hits, 0);
}

TEST_F(EngineTest, InvokeSurvivesDeactivationAndDiesWithTheComponent) {
    auto go = GameObject::create("I");
    auto r = go->addComponent<Recorder>();
    r->invoke("Hit", 0.5f);
    go->setActive(false);
    frames(40);
    EXPECT_EQ(r->hits, 1);
    LogCapture log;
    r->invoke("Hit", 0.5f);
    Object::destroy(r);
    // 40 frames are about 0.67 s, past the delay, so the pending call has had its turn to fail if
    // it outlived the component.
    frames(40);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(EngineTest, InvokeOfAnUnknownOperationIsAnError) {
    LogCapture log;
    auto r = GameObject::create("I")->addComponent<Recorder>();
    r->invoke("NoSuchThing", 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "NoSuchThing"));
    EXPECT_FALSE(r->isInvoking("NoSuchThing"));
}

TEST_F(EngineTest, MessagesUpwardsReachEveryParentAndReportMissingReceivers) {
    auto top = GameObject::create("Top");
    auto mid = GameObject::create("Mid", &top->transform());
    auto leaf = GameObject::create("Leaf", &mid->transform());
    auto rt = top->addComponent<Recorder>();
    auto rl = leaf->addComponent<Recorder>();
    // The message starts at Leaf itself and passes Mid, which has no Recorder, so two receivers
    // are counted.
    EXPECT_EQ(leaf->sendMessageUpwards("AddHits", nlohmann::json(3)), 2);
    EXPECT_EQ(rt->hits, 3);
    EXPECT_EQ(rl->hits, 3);
    LogCapture log;
    EXPECT_EQ(mid->sendMessage("Hit"), 0);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "no receiver is fine unless one is required";
    EXPECT_EQ(mid->sendMessage("Hit", true), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Hit"));
    top->setActive(false);
    // Top does have a Recorder, so the 0 comes from its being inactive.
    EXPECT_EQ(top->sendMessage("Hit"), 0) << "inactive objects take no messages";
}

TEST_F(EngineTest, EventListsCallEntriesThenListeners) {
    auto go = GameObject::create("T");
    auto r = go->addComponent<Recorder>();
    EventList e;
    // The stored argument is the double 2.0, which reaches AddHits as the int 2.
    e.entries.push_back({go, "Recorder", "AddHits", 2.0});
    e.entries.push_back({go, "GameObject", "SetActive", false});
    int heard = 0;
    int id = e.addListener([&] { ++heard; });
    e.invoke();
    EXPECT_EQ(r->hits, 2);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(heard, 1);
    e.removeListener(id);
    e.invoke();
    EXPECT_EQ(heard, 1);
}
