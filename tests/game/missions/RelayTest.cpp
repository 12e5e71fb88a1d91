/*
 * Checks the components that turn trigger contacts into events: TrrigerEvents,
 * TriggerEventsExtended and EdgeClimbTriggerActivate. A trigger box is placed at kAt, listeners
 * count or time the events, and visit or playerStays moves a tagged object in, waits and moves it
 * out again. The plain and the extended relay treat tags differently, so each has its own tests.
 * The timed tests measure from the moment the player's first entry has been stepped, using the
 * engine's clock.
 */
#include "MissionFixture.h"

#include "game/missions/EdgeClimbTriggerActivate.h"
#include "game/missions/TriggerEventsExtended.h"
#include "game/missions/TrrigerEvents.h"

#include <vector>

using namespace game;

namespace {

class RelayTest : public MissionTest {
protected:
    // The stay is given in simulated seconds, and the two steps after leaving let the exit be
    // noticed before the caller checks its counters.
    void visit(const engine::Ref<engine::GameObject>& who, double stay) {
        who->transform().setPosition(kAt);
        seconds(stay);
        who->transform().setPosition(kParked);
        steps(2);
    }

    static constexpr glm::vec3 kAt{0, 0, 10};
};

// One row: the visitor's tag, the relay's three flags and the expected events. For "Untagged" and
// "Car" the flags do not matter: enter and exit fire even when switched off, and stay does not
// fire even when switched on. For "Player" each event follows its own flag, so {true, false,
// false} gives one enter and no exit.
struct RelayCase {
    const char* tag;
    bool triggerEnter;
    bool triggerExit;
    bool triggerStay;
    int enters;
    int exits;
    bool stays;
};

TEST_F(RelayTest, TheFlagsFilterOnlyThePlayersContacts) {
    const RelayCase cases[] = {
        {"Untagged", false, false, true, 1, 1, false},
        {"Car", true, true, true, 1, 1, false},
        {"Player", false, false, true, 0, 0, true},
        {"Player", true, true, false, 1, 1, false},
        {"Player", true, false, false, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.triggerEnter ? " enter" : "") + (c.triggerExit ? " exit" : "") +
                     (c.triggerStay ? " stay" : ""));
        auto relay = triggerBox("Relay", kAt, {4, 4, 4})->addComponent<TrrigerEvents>();
        relay->triggerEnter = c.triggerEnter;
        relay->triggerExit = c.triggerExit;
        relay->triggerStay = c.triggerStay;
        int enters = 0, exits = 0, stays = 0;
        relay->TriggerEnterEvent.addListener([&] { ++enters; });
        relay->TriggerExitEvent.addListener([&] { ++exits; });
        relay->TriggerStayEvent.addListener([&] { ++stays; });
        auto who = mover("Visitor", c.tag);
        steps(1);
        visit(who, 0.5);
        EXPECT_EQ(enters, c.enters);
        EXPECT_EQ(exits, c.exits);
        // Stay events repeat while the visitor is inside, so the test asks whether there were some
        // and prints the number rather than fixing it.
        EXPECT_EQ(stays > 0, c.stays) << stays << " stay events";
        engine::Object::destroy(relay->gameObjectRef());
        engine::Object::destroy(who);
        steps(1);
    }
}

class ExtendedRelayTest : public RelayTest {
protected:
    void SetUp() override {
        relay = triggerBox("Relay", kAt, {4, 4, 4})->addComponent<TriggerEventsExtended>();
        relay->TriggerEnterEvent.addListener([this] { ++enters; });
        relay->TriggerExitEvent.addListener([this] { ++exits; });
        // Times are stored relative to entered, which playerStays sets, so a listener call is
        // recorded as seconds since that entry.
        relay->EventCallOnStayTime.addListener([this] { stayTimes.push_back(engine::Time::time() - entered); });
        player = mover("Player", "Player");
        steps(1);
    }

    // The player rides in, stays `stay` seconds, leaves; then the test waits out `after` seconds.
    void playerStays(double stay, double after) {
        player->transform().setPosition(kAt);
        // One step lets the contact register before the clock is read; the stay is then measured
        // from the entry itself.
        steps(1);
        entered = engine::Time::time();
        seconds(stay);
        player->transform().setPosition(kParked);
        seconds(after);
    }

    engine::Ref<TriggerEventsExtended> relay;
    engine::Ref<engine::GameObject> player;
    int enters = 0;
    int exits = 0;
    float entered = 0.0f;
    std::vector<float> stayTimes;
};

TEST_F(ExtendedRelayTest, APlayerWhoLeavesAfterTwoSecondsCausesNoStayEvent) {
    playerStays(2.0, 20.0);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(stayTimes.empty());
}

TEST_F(ExtendedRelayTest, APlayerWhoStaysTwentySecondsCausesTwoStayEventsAtTenAndThirteenSeconds) {
    playerStays(20.0, 20.0);
    ASSERT_EQ(stayTimes.size(), 2u);
    EXPECT_NEAR(stayTimes[0], 10.0f, 0.1f);
    EXPECT_NEAR(stayTimes[1], 13.0f, 0.1f);
    EXPECT_EQ(exits, 1);
}

// The first stay covers 0 to 2 s and the player is back at 2 + 6 = 8 s. The first visit's call
// would have come at 10 s but is dropped. The new wait of ten seconds runs from 8 s, so the event
// comes at 18 s, inside the 15 s waited below.
TEST_F(ExtendedRelayTest, TheCheckDropsTheStayCallOfAPlayerWhoHadLeftSoAReturnWaitsAfresh) {
    playerStays(2.0, 6.0);
    player->transform().setPosition(kAt);
    seconds(15.0);
    ASSERT_EQ(stayTimes.size(), 1u) << "nothing at 10 s, though the player is back by then";
    EXPECT_NEAR(stayTimes[0], 18.0f, 0.1f) << "ten seconds after the return";
}

// Unlike TrrigerEvents, which passes on enter and exit for a "Car", the extended relay stays
// silent for one.
TEST_F(ExtendedRelayTest, EntriesAndExitsOfAnotherTagAreNotRelayed) {
    auto car = mover("Car", "Car");
    steps(1);
    visit(car, 1.0);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(exits, 0);
    relay->triggerEnter = false;
    visit(player, 1.0);
    EXPECT_EQ(enters, 0) << "the enter event is switched off";
    EXPECT_EQ(exits, 1);
}

TEST_F(RelayTest, AnyColliderArmsTheEdgeClimbTrigger) {
    // The edge trigger stands far from kAt, so the car does not touch it; its collider can be
    // enabled only through the arming volume.
    auto edge = triggerBox("EdgeTrigger", {50, 0, 0}, {2, 2, 2})->getComponent<engine::BoxCollider>();
    edge->setEnabled(false);
    auto arming = triggerBox("Arming", kAt, {4, 4, 4})->addComponent<EdgeClimbTriggerActivate>();
    arming->triggerToActivate = edge;
    auto car = mover("Car", "Car");
    steps(1);
    EXPECT_FALSE(edge->enabled());
    visit(car, 0.2);
    EXPECT_TRUE(edge->enabled()) << "and leaving does not disarm it";
}

}  // namespace
