/*
 * Sets up a small traffic world and drives it frame by frame. traffic() parses the JSON into
 * network_, registers it as an asset, and wakes a root holding a TrafficSystem on it; steps() and
 * seconds() then advance everything. lane() reads network_, so traffic() must come first. Each
 * call of traffic() replaces root_ and network_ but leaves the earlier root in the engine, so a
 * test that wants only one must destroy root_ beforehand.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "kits/traffic/RoadNetwork.h"
#include "kits/traffic/TrafficCar.h"
#include "kits/traffic/TrafficLight.h"
#include "kits/traffic/TrafficSystem.h"
#include "kits/traffic/TrafficTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A headless engine with physics and a traffic root ("vehicleTrafficSystem") on a network given
// as JSON; every frame is one physics step. The root starts without cars (density 0).
class TrafficTest : public ::testing::Test {
public:
    static constexpr double kStep = 0.02;

protected:
    TrafficTest() {
        engine::registerPhysicsTypes();
        kits::traffic::registerTrafficTypes();
        engine_ = std::make_unique<engine::Engine>();
        // A fixed seed gives every run the same random choices, so a failure can be repeated.
        engine::Random::seed(7);
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
    }

    // `setUp`, when given, sets the root's fields before it wakes.
    kits::traffic::TrafficSystem& traffic(const nlohmann::json& roads, float density = 0.0f,
                                          const std::function<void(kits::traffic::TrafficSystem&)>& setUp = nullptr) {
        std::vector<std::string> errors;
        network_ = kits::traffic::RoadNetwork::parse(roads, errors);
        // `errors.front()` is evaluated only when the check fails, so an empty list is never read.
        EXPECT_TRUE(errors.empty()) << errors.front();
        engine_->resources().registerAsset(typeid(kits::traffic::RoadNetwork), "World/TestRoads", network_);
        root_ = engine::GameObject::create("vehicleTrafficSystem");
        root_->setActive(false);
        auto system = root_->addComponent<kits::traffic::TrafficSystem>();
        system->network = engine::Ref<kits::traffic::RoadNetwork>(network_);
        system->density = density;
        if (setUp) setUp(*system);
        root_->setActive(true);
        // One frame has already run when the caller gets the system. The reference is good only
        // while root_ lives.
        steps(1);
        return *system;
    }

    int lane(const std::string& name) const {
        const int i = network_->laneIndex(name);
        EXPECT_GE(i, 0) << name;
        return i;
    }

public:
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine_->frame(kStep);
    }
    // Adding 0.5 rounds to the nearest step, so that a quotient just under 55 for 1.1 s is not cut
    // to 54.
    void seconds(double s) { steps(static_cast<int>(s / kStep + 0.5)); }

    // A straight two-way road 400 m north from A to B, both ends dead ends.
    static nlohmann::json straightRoad() {
        return nlohmann::json::parse(R"({"kind": "road network",
            "junctions": [{"name": "A", "position": [0, 0, -8]}, {"name": "B", "position": [0, 0, 408]}],
            "roads": [{"name": "Long", "from": "A", "to": "B", "points": [[0, 0, 0], [0, 0, 400]],
                       "width": 7, "speedLimit": 12}]})");
    }

protected:
    // Declared first and so destroyed last, after the network and the root reference below.
    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<kits::traffic::RoadNetwork> network_;
    engine::Ref<engine::GameObject> root_;
};
