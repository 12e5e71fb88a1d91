/*
 * Takes a fuel pump's nozzle from its holster to the player's hand, into the bike's filler socket
 * and back, checking the parent, layer, scale, outline, holster collider and cork glow on the way.
 * The fixture wires a small scene by hand, switches the pump object on last so that its lookups
 * find the hand and the socket, and then runs frames of a fixed sixtieth of a second. A startTime
 * other than zero marks a move under way, so the tests wait for it to return to zero before asking
 * where the nozzle ended up. Further tests cover the easing of the cork lid, the arrival volumes
 * that call the mission, and the filler trigger that answers to the nozzle.
 */
#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "game/GameTypes.h"
#include "game/bike/BikeHandler.h"
#include "game/bike/BikeManager.h"
#include "game/core/ReferenceManager.h"
#include "game/refuel/FuelCorkInteraction.h"
#include "game/refuel/GasPumpScript.h"
#include "game/refuel/GasolineFuelingAtGasStation.h"
#include "game/refuel/GasolineReFuelingAtGasStation.h"
#include "game/refuel/GlowingMaterial_Setting.h"
#include "game/refuel/LidNoselGasStart.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/FpsWeapons.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <memory>
#include <string>

using engine::GameObject;
using engine::Ref;
using game::GasPumpScript;

namespace {

// Stands in for the mission script on the object tagged "Level": counts the calls it gets.
class ArrivalProbe : public engine::Behaviour {
public:
    int fillings = 0;
    int refuelings = 0;
    void gasFilling() { ++fillings; }
    void gasRefueling() { ++refuelings; }
    // The methods are described along with the counters so that they can be found by name: the
    // volumes are never handed this type, and their error text speaks of an object that "has no
    // gasFilling to call".
    BOOST_DESCRIBE_CLASS(ArrivalProbe, (engine::Behaviour), (fillings, refuelings, gasFilling, gasRefueling), (), ())
};

// Tolerance in world units for positions and scales worked out along a move, where float rounding
// rules out an exact comparison.
constexpr float kNear = 1e-4f;

// A pump with its nozzle on a holster, the on-foot player's hand (the second child of the first
// weapon, two metres away), the parked bike with its filler socket and its glowing cork, and the
// highlight that lends the glow.
class GasPumpTest : public ::testing::Test {
protected:
    // The order matters: types are registered and modules added before any object exists, and the
    // reference and bike managers are filled in before the pump goes live, because the pump looks
    // up its hand and socket when it is activated.
    GasPumpTest() {
        game::registerGameTypes();
        KS_REGISTER(engine::TypeRegistry::instance(), ArrivalProbe);
        engine_.addModule(std::make_unique<engine::AnimationModule>());
        engine_.addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
        engine_.addModule(std::make_unique<engine::PhysicsModule>());

        glowMaterial_ = std::make_shared<engine::Material>();
        glowMaterial_->name = "Materials/GlowShader";
        glowMaterial_->shader = engine::ShaderKind::Glow;
        paint_ = std::make_shared<engine::Material>();
        paint_->name = "Materials/Metal";

        auto refs = GameObject::create("References")->addComponent<game::ReferenceManager>();
        refs->outlineAnimObject = object("OutlineAnim");
        // The cork's _Glow is not assigned anywhere in this fixture; it has to arrive from this
        // highlight's glowMaterial.
        refs->outlineAnimObject->addComponent<engine::OutlineHighlight>()->glowMaterial =
            Ref<engine::Material>(glowMaterial_);

        refs->fpsWeapons = object("Weapons");
        // The hand point inherits this position, and the nozzle's rest is at (0, 1, 0.4). The way
        // between them is the root of 4 + 0.25 + 0.16, which is 2.1 units, so at speed 2 the
        // flight takes 1.05 seconds.
        refs->fpsWeapons->transform().setPosition({2, 1.5f, 0});
        auto weapons = refs->fpsWeapons->addComponent<kits::fps::FpsWeapons>();
        auto hands = object("EmptyHands", refs->fpsWeapons);
        weapons->weaponOrder.push_back(hands->addComponent<kits::fps::FpsWeapon>());
        // Created before HandPoint on purpose: the pump takes the second child of the first
        // weapon, so swapping these two lines would make it pick this object as the hand.
        object("Hands", hands);
        hand = object("HandPoint", hands);

        auto bikes = GameObject::create("BikeManager")->addComponent<game::BikeManager>();
        bikes->dummyBike = refs->dummyBike = object("DummyBike");
        bikes->dummyBike->transform().setPosition({0, 1, 4});
        handler = bikes->dummyBike->addComponent<game::BikeHandler>();
        handler->fuelCork = object("FuelCork", bikes->dummyBike);
        corkRenderer = handler->fuelCork->addComponent<engine::MeshRenderer>();
        corkRenderer->materials.push_back(Ref<engine::Material>(paint_));
        cork = handler->fuelCork->addComponent<game::GlowingMaterial_Setting>();
        cork->all_Renders.push_back(corkRenderer);
        socket = object("NozzleSocket", bikes->dummyBike);
        socket->transform().setLocalPosition({0, 0.2f, 0.3f});
        // With the bike at (0, 1, 4) the socket lies at (0, 1.2, 4.3) in the world. The pump's
        // currentPlayerPumpTransform is expected to end up pointing here.
        handler->gasPumpPosition = socket->transformRef();

        // Created inactive so that the components added below do not wake before their fields are
        // set. Switching it on at the end is what starts the pump's lookups.
        pumpObject = object("Pump", {}, false);
        pumpObject->tag = "Usable";
        outline = pumpObject->addComponent<engine::OutlineHighlight>();
        holster = object("Holster", pumpObject);
        holster->transform().setLocalPosition({0, 1, 0.4f});
        holsterCapsule = holster->addComponent<engine::CapsuleCollider>();
        rest = object("NozzleRest", holster);
        nozzle = object("Nozzle", rest);
        // Gives the nozzle a child, so the tests can tell whether a layer change reaches the whole
        // hierarchy or just the top object.
        object("Spout", nozzle);
        pump = pumpObject->addComponent<GasPumpScript>();
        pump->actualTransform = rest->transformRef();
        pump->pumpHandle = nozzle;
        pump->capsuleColliders.push_back(holsterCapsule);
        // Rises from 0 to 1 at half way and falls back to 0, so the arc adds nothing at either end
        // of the flight. The flight test rebuilds the same triangle by hand and must change with
        // these keys.
        pump->newCurve.keys = {{0, 0}, {0.5f, 1}, {1, 0}};
        pump->speed = 2.0f;
        pumpObject->setActive(true);
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_.frame(1.0 / 60.0);
    }
    // Rounds to the nearest whole frame, so 0.4 seconds is 24 frames even if the product falls
    // just short of 24.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    // Frames until the move under way has ended (the pump resets its fraction and start time).
    void untilLanded() {
        // The limit of 600 frames is ten seconds, far longer than any flight in this scene, and
        // keeps a stuck nozzle from hanging the run. A failed ASSERT here leaves only this helper;
        // the calling test carries on.
        for (int f = 0; f < 600 && pump->startTime != 0.0f; ++f) frames(1);
        ASSERT_EQ(pump->startTime, 0.0f) << "the nozzle never landed";
    }
    // Checks the order as well as the count: the paint has to stay in slot 0 with the glow added
    // behind it.
    bool corkGlows() const { return corkRenderer->materials.size() == 2 && corkRenderer->materials[1] == cork->_Glow; }
    engine::Transform* nozzleParent() const { return nozzle->transform().parent(); }

    static Ref<GameObject> object(const std::string& name, Ref<GameObject> parent = {}, bool active = true) {
        auto go = GameObject::create(name, parent ? &parent->transform() : nullptr);
        go->setActive(active);
        return go;
    }

    // Declared first so that it is destroyed last: members go in reverse order, and the references
    // below are released while the engine still exists.
    engine::Engine engine_;
    std::shared_ptr<engine::Material> glowMaterial_, paint_;
    Ref<GameObject> hand, socket, pumpObject, holster, rest, nozzle;
    Ref<game::BikeHandler> handler;
    Ref<engine::MeshRenderer> corkRenderer;
    Ref<game::GlowingMaterial_Setting> cork;
    Ref<engine::OutlineHighlight> outline;
    Ref<engine::CapsuleCollider> holsterCapsule;
    Ref<GasPumpScript> pump;
};

}  // namespace

// None of the three values checked here is set by the fixture, so each one proves a lookup: the
// hand through the weapon list, the socket through the bike's handler, the glow through the
// highlight.
TEST_F(GasPumpTest, ActivationFindsTheHandAndTheBikesSocketAndTheCorkItsGlow) {
    EXPECT_EQ(pump->handTransform.get(), &hand->transform());
    EXPECT_EQ(pump->currentPlayerPumpTransform.get(), &socket->transform());
    EXPECT_EQ(cork->_Glow.get(), glowMaterial_.get());
}

TEST_F(GasPumpTest, TakingTheNozzleFliesItInAnArcIntoTheHand) {
    // Both ends are read before the grab, since the nozzle's own position starts changing once the
    // move begins.
    const glm::vec3 from = rest->transform().position();
    const glm::vec3 to = hand->transform().position();
    pump->GrabPump();
    EXPECT_TRUE(pump->grabbed);
    EXPECT_FALSE(pump->puttingInCar);
    EXPECT_FALSE(holsterCapsule->enabled());
    EXPECT_FALSE(outline->applies);
    EXPECT_EQ(handler->_currentGasPump.get(), pumpObject.get());
    EXPECT_EQ(nozzle->layer, GasPumpScript::gunLayer);
    // The child is checked too, because a spout left on the old layer would be treated differently
    // from the rest of the nozzle.
    EXPECT_EQ(nozzle->transform().child(0)->gameObject().layer, GasPumpScript::gunLayer);
    EXPECT_TRUE(corkGlows());

    // Half way the nozzle is above the straight line by half the arc's height and at three
    // quarters of its size.
    const float halfWay = 0.5f * glm::distance(from, to) / pump->speed;
    const float started = pump->startTime;
    while (engine::Time::time() - started < halfWay) frames(1);
    // The loop stops on the first frame at or past half time, and a frame covers about 0.016 of
    // the way, so the fraction is near 0.5 but not exactly on it. The expectations below therefore
    // use the measured value.
    const float f = pump->fractionOfJourney;
    ASSERT_GT(f, 0.4f);
    ASSERT_LT(f, 0.6f);
    const glm::vec3 at = nozzle->transform().position();
    const float arc = f < 0.5f ? 2 * f : 2 * (1 - f);
    EXPECT_NEAR(at.x, from.x + (to.x - from.x) * f, kNear);
    // The arc raises the target's height and is then scaled by the fraction again, so the curve
    // leans towards the hand. At a fraction of 0.25 the lift is 0.5 * 0.25, an eighth of
    // Max_Amplitude; at 0.75 it is 0.5 * 0.75, three eighths.
    EXPECT_NEAR(at.y, from.y + (to.y + arc * pump->Max_Amplitude - from.y) * f, kNear);
    EXPECT_NEAR(nozzle->transform().localScale().x, 1 - 0.5f * f, kNear);
    EXPECT_EQ(nozzleParent(), &rest->transform()) << "it stays on the pump until it lands";

    untilLanded();
    EXPECT_EQ(nozzleParent(), &hand->transform());
    EXPECT_NEAR(glm::distance(nozzle->transform().position(), to), 0.0f, kNear);
    // The nozzle shrinks towards half its size in flight, so full size has to be restored on
    // landing.
    EXPECT_FLOAT_EQ(nozzle->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(pump->fractionOfJourney, 0.0f);
}

// PickUpItem works as a toggle: the first call takes the nozzle, the second returns it. State,
// layer, glow and outline change back within the call, before the nozzle has arrived.
TEST_F(GasPumpTest, UsingThePumpAgainPutsTheNozzleBackWithTheHolsterStillOff) {
    pump->PickUpItem();
    untilLanded();
    pump->PickUpItem();
    EXPECT_FALSE(pump->grabbed);
    EXPECT_TRUE(outline->applies);
    EXPECT_FALSE(handler->_currentGasPump);
    EXPECT_EQ(nozzle->layer, GasPumpScript::defaultLayer);
    EXPECT_EQ(nozzle->transform().child(0)->gameObject().layer, GasPumpScript::defaultLayer);
    EXPECT_FALSE(corkGlows());
    EXPECT_EQ(corkRenderer->materials.size(), 1u);
    // On the way back the nozzle hangs on its rest from the start of the move. On the way out it
    // changes parent only when it lands.
    EXPECT_EQ(nozzleParent(), &rest->transform());
    untilLanded();
    EXPECT_EQ(nozzleParent(), &rest->transform());
    EXPECT_NEAR(glm::distance(nozzle->transform().position(), rest->transform().position()), 0.0f, kNear);
    EXPECT_FALSE(holsterCapsule->enabled());
}

// With hand and rest at one point the journey has no length, so a fraction of distance over length
// has nothing to divide by. The nozzle must still land, at full size and with both move fields
// reset.
TEST_F(GasPumpTest, AMoveOfNoLengthLandsOnItsSecondFrame) {
    hand->transform().setPosition(rest->transform().position());
    pump->GrabPump();
    EXPECT_EQ(nozzleParent(), &rest->transform());
    frames(1);
    EXPECT_EQ(nozzleParent(), &hand->transform());
    EXPECT_FLOAT_EQ(nozzle->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(pump->fractionOfJourney, 0.0f);
    EXPECT_FLOAT_EQ(pump->startTime, 0.0f);
}

// Walks the car side of the trip. Once the nozzle is bound for the socket, AutoUngrab must leave
// it alone, and BackFromCarToPump is the call that ends the stay.
TEST_F(GasPumpTest, TheNozzleGoesIntoTheBikesSocketAndOnlyBackFromCarToPumpBringsItHome) {
    pump->GrabPump();
    untilLanded();
    pump->PutInCurrentCar();
    EXPECT_TRUE(pump->puttingInCar);
    untilLanded();
    EXPECT_EQ(nozzleParent(), &socket->transform());

    // The bike moving on takes the nozzle with it; taking it out of the hand no longer applies.
    socket->transform().setPosition(socket->transform().position() + glm::vec3(0, 0, 1));
    pump->AutoUngrab();
    EXPECT_TRUE(pump->grabbed);
    EXPECT_EQ(nozzleParent(), &socket->transform());

    pump->BackFromCarToPump();
    EXPECT_FALSE(pump->grabbed);
    EXPECT_TRUE(outline->applies);
    EXPECT_FALSE(corkGlows());
    // The grab state, outline and glow change at once, but layer and parent wait. At 24 frames,
    // 0.4 seconds, nothing has moved yet; 12 frames later, at 0.6 seconds, the half second is over
    // and the nozzle is on its way.
    seconds(0.4);
    EXPECT_EQ(nozzleParent(), &socket->transform()) << "it waits half a second";
    EXPECT_EQ(nozzle->layer, GasPumpScript::gunLayer);
    seconds(0.2);
    EXPECT_EQ(nozzle->layer, GasPumpScript::defaultLayer);
    EXPECT_FALSE(pump->puttingInCar);
    untilLanded();
    EXPECT_EQ(nozzleParent(), &rest->transform());
    EXPECT_FALSE(holsterCapsule->enabled());
}

// AutoUngrab is the one way back in these tests that switches the holster's capsule on again; a
// second PickUpItem and BackFromCarToPump both leave it off.
TEST_F(GasPumpTest, AutoUngrabReturnsANozzleInHandAndSwitchesTheHolsterBackOn) {
    pump->AutoUngrab();
    EXPECT_FALSE(pump->grabbed) << "nothing in hand: nothing to do";
    EXPECT_FLOAT_EQ(pump->startTime, 0.0f);

    pump->GrabPump();
    untilLanded();
    pump->AutoUngrab();
    EXPECT_FALSE(pump->grabbed);
    EXPECT_TRUE(holsterCapsule->enabled());
    EXPECT_TRUE(outline->applies);
    EXPECT_EQ(nozzle->layer, GasPumpScript::defaultLayer);
    EXPECT_FALSE(corkGlows());
    untilLanded();
    EXPECT_EQ(nozzleParent(), &rest->transform());
}

TEST_F(GasPumpTest, TheCorkGlowsOnceAndLosesOnlyItsGlow) {
    // Both calls are doubled to show that adding does not stack a second glow and that a surplus
    // removal does not eat into the paint.
    cork->Add_Glowing();
    cork->Add_Glowing();
    EXPECT_EQ(corkRenderer->materials.size(), 2u);
    cork->Remove_Glowing();
    cork->Remove_Glowing();
    // An ASSERT rather than an EXPECT, because the next line indexes slot 0 and must not run on an
    // empty list.
    ASSERT_EQ(corkRenderer->materials.size(), 1u);
    EXPECT_EQ(corkRenderer->materials[0].get(), paint_.get());

    // Without a glow material, or with no renderers, both do nothing.
    cork->_Glow = {};
    cork->Add_Glowing();
    EXPECT_EQ(corkRenderer->materials.size(), 1u);
    // The glow is put back first, so that the empty renderer list is the one thing left to stop
    // Add_Glowing.
    cork->_Glow = Ref<engine::Material>(glowMaterial_);
    cork->all_Renders.clear();
    cork->Add_Glowing();
    EXPECT_EQ(corkRenderer->materials.size(), 1u);
}

TEST_F(GasPumpTest, APumpMissingAPieceSaysWhichAndLeavesTheNozzleBe) {
    engine::LogCapture log;
    // The socket is cleared both in the bike and in the pump's own copy, so a fresh lookup would
    // come back empty as well.
    handler->gasPumpPosition = {};
    pump->currentPlayerPumpTransform = {};
    pump->GrabPump();
    untilLanded();
    pump->PutInCurrentCar();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no currentPlayerPumpTransform (the bike's filler socket)"));
    // Exactly one error: taking the nozzle does not need the socket and stays silent, and the
    // refused PutInCurrentCar reports once.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(pump->puttingInCar);
    frames(5);
    EXPECT_EQ(nozzleParent(), &hand->transform());

    log.clear();
    pump->GrabPump();
    // The move is left to finish before actualTransform is taken away, so the last call meets the
    // missing rest with nothing in flight.
    untilLanded();
    pump->actualTransform = {};
    pump->GrabPump();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no actualTransform"));
    EXPECT_FALSE(pump->grabbed);
}

TEST_F(GasPumpTest, TheCorkLidEasesTowardsItsOpenOrClosedAngle) {
    auto lid = object("Lid", {}, false);
    // This local hides the fixture's cork, which is the glow component. Here the name means the
    // lid's own script.
    auto cork = lid->addComponent<game::FuelCorkInteraction>();
    cork->corkObj = lid;
    cork->speed = 5.0f;
    lid->setActive(true);
    seconds(2);
    // The closed angle is -12 degrees, and Euler angles read back between 0 and 360, hence 348.
    EXPECT_NEAR(lid->transform().localEulerAngles().y, 360.0f - 12.0f, 0.1f);
    cork->isOpenfuelCork = true;
    frames(1);
    const float firstStep = lid->transform().localEulerAngles().y;
    // Opening turns from 348 up through 360 to 90, which is 102 degrees. A reading above 348 after
    // one frame means a turn of less than 12 degrees that way round; a jump to the end would read
    // 90.
    EXPECT_GT(firstStep, 348.0f) << "it eases, it does not jump";
    seconds(3);
    EXPECT_NEAR(lid->transform().localEulerAngles().y, 90.0f, 0.1f);
}

// Entries are fed in by calling onTriggerEnter directly, so no physics step can add or drop one.
// The mission is called on the count of two exactly: the first entry is too early and the third
// does nothing more.
TEST_F(GasPumpTest, OnlyTheSecondEntryOfThePlayerCallsTheMissionAndTakesTheMarkerAway) {
    auto level = object("Level");
    level->tag = "Level";
    auto mission = level->addComponent<ArrivalProbe>();
    auto playerObject = object("Player");
    playerObject->tag = "Player";
    auto player = playerObject->addComponent<engine::BoxCollider>();
    auto strangerObject = object("Stranger");
    auto stranger = strangerObject->addComponent<engine::BoxCollider>();

    struct Case {
        bool refuelling;
        float delay;
    };
    for (const Case c : {Case{false, 0.2f}, Case{true, 2.0f}}) {
        SCOPED_TRACE(c.refuelling);
        auto volumeObject = object("Volume");
        auto marker = object("CheckPoint");
        Ref<game::PumpArrivalVolume> volume;
        if (c.refuelling) volume = volumeObject->addComponent<game::GasolineReFuelingAtGasStation>();
        else volume = volumeObject->addComponent<game::GasolineFuelingAtGasStation>();
        volume->checkPoint = marker;
        // Each case reads its own counter, so both start from zero although the probe is shared
        // between them.
        const auto calls = [&] { return c.refuelling ? mission->refuelings : mission->fillings; };

        volume->onTriggerEnter(*stranger);
        volume->onTriggerEnter(*player);
        EXPECT_EQ(calls(), 0);
        volume->onTriggerEnter(*player);
        EXPECT_EQ(calls(), 1);
        volume->onTriggerEnter(*player);
        EXPECT_EQ(calls(), 1);
        // There were four entries but the count is three: the stranger, who has no Player tag, is
        // not counted.
        EXPECT_EQ(volume->count, 3);
        // Brackets the delay by a tenth of a second on each side. For 0.2 the marker is checked
        // after 6 frames and again after 18; for 2.0 after 114 and 126.
        seconds(c.delay - 0.1);
        EXPECT_TRUE(marker) << "the marker goes after " << c.delay << " s";
        seconds(0.2);
        EXPECT_FALSE(marker);
    }
}

TEST_F(GasPumpTest, ArrivingWithNoMissionToCallIsLogged) {
    engine::LogCapture log;
    auto playerObject = object("Player");
    playerObject->tag = "Player";
    auto player = playerObject->addComponent<engine::BoxCollider>();
    auto volume = object("Volume")->addComponent<game::GasolineFuelingAtGasStation>();
    // Starts the count one short, so a single entry is the second one and triggers the call. It is
    // set again below because that entry moved it on to 2.
    volume->count = 1;
    volume->onTriggerEnter(*player);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no object tagged \"Level\" to call gasFilling"));
    // Now the tagged object exists but carries no script, which is a different failure with its
    // own message.
    auto level = object("Level");
    level->tag = "Level";
    volume->count = 1;
    volume->onTriggerEnter(*player);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "has no gasFilling to call"));
}

// The nozzle as the pump prefab builds it (a kinematic trigger tagged "handel") carried into the
// trigger at the bike's filler reaches it; the on-foot player walking in does not.
TEST_F(GasPumpTest, TheFillerFeelsTheNozzleAndNothingElse) {
    engine::LogCapture log;
    auto filler = object("Filler");
    filler->transform().setPosition({0, 1, 10});
    filler->addComponent<engine::BoxCollider>()->isTrigger = true;
    filler->addComponent<game::LidNoselGasStart>();
    auto walker = object("Walker");
    walker->tag = "Player";
    walker->addComponent<engine::Rigidbody>()->isKinematic = true;
    walker->addComponent<engine::BoxCollider>();
    auto carried = object("Carried");
    carried->tag = "handel";
    carried->addComponent<engine::Rigidbody>()->isKinematic = true;
    carried->addComponent<engine::BoxCollider>()->isTrigger = true;
    // Both start four units short of the filler, so that moving them in later is a real entry and
    // not an overlap from the first step.
    for (auto& go : {walker, carried}) go->transform().setPosition({0, 1, 6});
    frames(3);
    walker->transform().setPosition({0, 1, 10});
    frames(3);
    EXPECT_FALSE(log.contains("Nosel & Lid"));
    carried->transform().setPosition({0, 1, 10});
    frames(3);
    // The walker is still standing in the filler, so this one message comes from the nozzle. It
    // also shows that staying inside for several frames does not repeat it.
    EXPECT_EQ(log.occurrences("Nosel & Lid"), 1);
}
