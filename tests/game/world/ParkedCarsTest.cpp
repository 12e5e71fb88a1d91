#include "TownEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kits/traffic/RoadNetwork.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The cars parked in the town's car parks by the scenery: each bay shows one of its cars or none,
// drawn anew each play from the game's seeded random source.
class ParkedCarsTest : public ::testing::Test {
protected:
    ParkedCarsTest() {
        engine_ = makeTownEngine();
        roads_ = engine::Resources::loadAsset<kits::traffic::RoadNetwork>("World/Roads");
    }

    // One play of the scenery under `seed`: what each bay shows ("-" for nothing), in bay order.
    std::vector<std::string> play(std::uint64_t seed) {
        engine::Random::seed(seed);
        auto scenery = engine::Object::instantiate(engine::Resources::load("Prefabs/Scenery"));
        engine_->frame(0.02);
        std::vector<std::string> shown;
        const engine::Transform* lots = scenery->transform().find("ParkedCars");
        EXPECT_NE(lots, nullptr);
        if (!lots) return shown;
        for (const engine::Transform* lot : lots->children())
            for (const engine::Transform* bay : lot->children()) shown.push_back(checkBay(*lot, *bay));
        engine::Object::destroy(scenery);
        engine_->frame(0.02);
        return shown;
    }

    // The one choice a bay shows; a car shown stands clear of the lanes and a ray from above
    // meets its still collider, a car hidden leaves nothing there.
    std::string checkBay(const engine::Transform& lot, const engine::Transform& bay) {
        SCOPED_TRACE(lot.gameObject().name + "/" + bay.gameObject().name);
        std::string shown = "-";
        int active = 0;
        for (const engine::Transform* choice : bay.children()) {
            const engine::GameObject& go = choice->gameObject();
            const bool isCar = go.getComponent<engine::BoxCollider>() != nullptr;
            if (go.activeSelf()) {
                ++active;
                shown = go.name;
            }
            if (!isCar) continue;
            EXPECT_EQ(standsOnItsBay(go), go.activeSelf()) << go.name;
            if (go.activeSelf()) expectClearOfLanes(go);
        }
        EXPECT_EQ(active, 1) << "one choice shows";
        return lot.gameObject().name + ":" + shown;
    }

    static bool standsOnItsBay(const engine::GameObject& car) {
        const glm::vec3 above = car.transform().position() + glm::vec3(0.0f, 6.0f, 0.0f);
        for (const auto& hit : engine::Physics::raycastAllStill(above, {0.0f, -1.0f, 0.0f}, 8.0f))
            if (hit.gameObject.get() == &car) return true;
        return false;
    }

    // The car's corners keep a metre off every lane's edge and out of every junction.
    void expectClearOfLanes(const engine::GameObject& car) const {
        auto box = car.getComponent<engine::BoxCollider>();
        EXPECT_FALSE(car.getComponentInParent<engine::Rigidbody>()) << "a parked car never moves";
        const glm::vec3 half = box->size * 0.5f;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 corner = car.transform().transformPoint({sx * half.x, 0.0f, sz * half.z});
                for (const auto& lane : roads_->lanes())
                    EXPECT_GT(lane.distanceTo(corner), lane.width * 0.5f + 1.0f) << lane.name;
                for (const auto& junction : roads_->junctions())
                    EXPECT_GT(glm::distance(glm::vec2(corner.x, corner.z), glm::vec2(junction.position.x, junction.position.z)),
                              junction.radius + 1.0f)
                        << junction.name;
            }
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<kits::traffic::RoadNetwork> roads_;
};

TEST_F(ParkedCarsTest, EachPlayParksAnewOffTheLanesAndTheSameSeedParksAlike) {
    ASSERT_TRUE(roads_);
    const auto first = play(1);
    ASSERT_FALSE(first.empty());
    std::set<std::string> lots;
    for (const std::string& bay : first) lots.insert(bay.substr(0, bay.find(':')));
    EXPECT_EQ(lots.size(), 2u) << "two car parks";
    EXPECT_EQ(play(1), first) << "a seeded run parks the same cars";

    std::set<std::vector<std::string>> arrangements{first};
    for (std::uint64_t seed = 2; seed <= 6; ++seed) arrangements.insert(play(seed));
    EXPECT_GE(arrangements.size(), 4u) << "the lots change from play to play";
}
