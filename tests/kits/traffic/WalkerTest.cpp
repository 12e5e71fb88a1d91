#include "TrafficFixture.h"

#include "kits/traffic/Walker.h"

#include <glm/geometric.hpp>

#include <cmath>

using namespace kits::traffic;
using nlohmann::json;

namespace {

// The straight road with a pavement of 20 m beside it, 6 m east of its centre line, running north.
json roadWithPavement() {
    json doc = TrafficTest::straightRoad();
    doc["walks"] = json::parse(R"([{"name": "Pavement", "width": 3, "points": [[6, 0, 100], [6, 0, 120]]}])");
    return doc;
}

}  // namespace

// He walks to the end of the pavement, turns round and walks back, always on his right of its line
// and within it, swinging his legs against each other as he goes.
TEST_F(TrafficTest, AWalkerStrollsToTheEndOfHisWalkTurnsRoundAndKeepsToHisRight) {
    auto& system = traffic(roadWithPavement());
    auto walker = system.spawnWalker(0, 18, true);
    walker->speed = 1.5f;
    walker->keepRight = 0.8f;
    seconds(3);
    EXPECT_FALSE(walker->forward()) << "turned round at the end";
    EXPECT_NEAR(walker->distanceAlong(), 20.0f - (4.5f - 2.0f), 0.1f);
    EXPECT_NEAR(walker->transform().position().x, 6.0f - 0.8f, 1e-3f) << "heading south, his right is the west";
    EXPECT_LT(walker->transform().forward().z, -0.99f);

    auto leftLeg = walker->transform().find("LeftLeg");
    auto rightLeg = walker->transform().find("RightLeg");
    ASSERT_TRUE(leftLeg && rightLeg);
    float widest = 0.0f;
    for (int i = 0; i < 1000; ++i) {
        steps(1);
        const glm::vec3 p = walker->transform().position();
        ASSERT_GE(p.z, 100.0f - 1e-3f);
        ASSERT_LE(p.z, 120.0f + 1e-3f);
        ASSERT_LE(std::abs(p.x - 6.0f), 1.5f) << "on the pavement";
        const glm::vec3 l = leftLeg->forward(), r = rightLeg->forward();
        ASSERT_NEAR(l.y, -r.y, 1e-4f) << "the legs swing against each other";
        widest = std::max(widest, std::abs(l.y));
    }
    EXPECT_GT(widest, 0.3f) << "a stride of some 25 degrees";
    EXPECT_NEAR(walker->transform().position().x, 6.0f + (walker->forward() ? 0.8f : -0.8f), 1e-3f);
}

// He waits while the player stands close in front of him and goes on when the player moves off;
// the player behind him or on the road holds nobody up.
TEST_F(TrafficTest, AWalkerWaitsForThePlayerInFrontOfHimAndNotForOneBehind) {
    auto& system = traffic(roadWithPavement());
    auto player = engine::GameObject::create("Bike");
    player->tag = "Player";
    player->transform().setPosition({6.8f, 0.5f, 107.5f});
    seconds(1.1);  // the traffic looks for the player once a second
    ASSERT_TRUE(system.player());

    auto walker = system.spawnWalker(0, 5, true);
    walker->keepRight = 0.8f;
    seconds(2);
    EXPECT_TRUE(walker->waiting());
    const float held = walker->distanceAlong();
    EXPECT_LT(held, 7.5f - 0.5f);
    seconds(2);
    EXPECT_FLOAT_EQ(walker->distanceAlong(), held);

    player->transform().setPosition({1.75f, 0.5f, 107.5f});
    seconds(2);
    EXPECT_FALSE(walker->waiting()) << "the bike is on the road now";
    EXPECT_GT(walker->distanceAlong(), held + 2.0f);

    player->transform().setPosition(walker->transform().position() - glm::vec3(0, 0, 1));
    seconds(1);
    EXPECT_FALSE(walker->waiting()) << "behind him";

    // Far off he walks on every frame and is posed on one in four.
    player->transform().setPosition({1.75f, 0.5f, 300.0f});
    int posed = 0;
    for (int i = 0; i < 40; ++i) {
        const float along = walker->distanceAlong();
        const glm::vec3 at = walker->transform().position();
        steps(1);
        EXPECT_NE(walker->distanceAlong(), along);
        posed += walker->transform().position() != at;
    }
    EXPECT_EQ(posed, 10);
}

// The walks are filled by their length up to maxWalkers; deactivating the traffic root stops them,
// and how many walk never changes where the cars go.
TEST_F(TrafficTest, WalkersFillTheWalksStopWithTheTrafficAndLeaveTheCarsAlone) {
    const auto carsAfterAWhile = [&](float walkerDensity, std::size_t& walkers) {
        engine::Random::seed(3);
        json doc = roadWithPavement();
        doc["walks"].push_back(json::parse(R"({"name": "Far Pavement", "points": [[-6, 0, 0], [-6, 0, 380]]})"));
        auto& system = traffic(doc, 10, [&](TrafficSystem& s) {
            s.walkerDensity = walkerDensity;
            s.maxWalkers = 12;
        });
        seconds(20);
        walkers = system.walkers().size();
        std::vector<glm::vec3> cars;
        for (const auto& car : system.cars()) cars.push_back(car->transform().position());
        for (const auto& walker : system.walkers()) EXPECT_TRUE(walker->transform().isChildOf(&root_->transform()));
        engine::Object::destroy(root_);
        steps(1);
        return cars;
    };
    std::size_t none = 0, some = 0, many = 0;
    const auto alone = carsAfterAWhile(0, none);
    const auto withSome = carsAfterAWhile(20, some);
    const auto withMany = carsAfterAWhile(100, many);
    EXPECT_EQ(none, 0u);
    EXPECT_EQ(some, 8u) << "20 a kilometre of 400 m of walks";
    EXPECT_EQ(many, 12u) << "maxWalkers caps the density";
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(withSome, alone);
    EXPECT_EQ(withMany, alone);

    auto& system = traffic(roadWithPavement());
    auto walker = system.spawnWalker(0, 5, true);
    seconds(1);
    root_->setActive(false);
    const glm::vec3 at = walker->transform().position();
    seconds(2);
    EXPECT_EQ(walker->transform().position(), at);
    root_->setActive(true);
    seconds(1);
    EXPECT_GT(walker->transform().position().z, at.z);
}
