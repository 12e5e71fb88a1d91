// One physics step of the test track: a two-wheeled body riding in circles, 20 kinematic boxes
// driving round a loop and 200 static props.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kTraffic = 20;
// The height 0.75 is half of the cars' 1.5 box, so their undersides run at y = 0.
const glm::vec3 kLoopCentre{60, 0.75f, -60};
constexpr float kLoopRadius = 15;

// Torque and steering are set once and stay constant, so the bike keeps circling with no input per
// step.
void addWheel(GameObject& bike, const char* name, float z, float motor, float steer) {
    auto go = GameObject::create(name, &bike.transform());
    go->transform().setLocalPosition({0, -0.5f, z});
    auto w = go->addComponent<WheelCollider>();
    w->motorTorque = motor;
    w->steerAngle = steer;
}

void buildBike() {
    auto bike = GameObject::create("Bike");
    bike->transform().setPosition({0, 0.9f, 0});
    auto body = bike->addComponent<Rigidbody>();
    body->mass = 250;
    body->drag = 0.5f;
    body->angularDrag = 2.2f;
    // Both wheels sit on the centreline, x = 0, and give no sideways support, so roll is locked to
    // keep the bike upright.
    body->constraints = RigidbodyConstraints::FreezeRotationZ;
    bike->addComponent<BoxCollider>()->size = {0.4f, 0.6f, 1.4f};
    body->setCenterOfMass({0, -0.6f, 0});
    addWheel(*bike, "FrontWheelCollider", 0.7f, 0, 10);
    addWheel(*bike, "BackWheelCollider", -0.7f, 300, 0);
}

// The cars get no position here; driveTraffic must place them before the first step.
std::vector<Ref<GameObject>> buildTraffic() {
    std::vector<Ref<GameObject>> cars;
    for (int i = 0; i < kTraffic; ++i) {
        auto car = GameObject::create("Car");
        car->addComponent<BoxCollider>()->size = {1.8f, 1.5f, 4};
        car->addComponent<Rigidbody>()->isKinematic = true;
        cars.push_back(car);
    }
    return cars;
}

void buildProps() {
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 20; ++j) {
            auto prop = GameObject::create("Prop");
            // The grid spans x -80 to -44 and z -50 to 45, clear of the traffic loop, whose x runs
            // from 45 to 75.
            prop->transform().setPosition({-80.0f + 4.0f * static_cast<float>(i), 0.5f, -50.0f + 5.0f * static_cast<float>(j)});
            prop->addComponent<BoxCollider>();
        }
    }
}

// Positions come from absolute time, so no error builds up on the circle. At time 0 car 5 is a
// quarter turn round, at (60, 0.75, -45); each step moves a car about 0.24 along the arc (0.8 * 15
// * 0.02).
void driveTraffic(std::vector<Ref<GameObject>>& cars, float time) {
    for (int i = 0; i < kTraffic; ++i) {
        const float angle = time * 0.8f + 6.2831853f * static_cast<float>(i) / kTraffic;
        cars[static_cast<std::size_t>(i)]->transform().setPosition(
            kLoopCentre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * kLoopRadius);
    }
}

void PhysicsStepOfTheTrack(benchmark::State& state) {
    registerPhysicsTypes();
    Engine e;
    auto& physics = e.addModule(std::make_unique<PhysicsModule>());
    e.loadSceneNow(KICKSTAND_ASSETS_DIR "/scenes/tests/PhysicsTrack.json");
    buildBike();
    auto cars = buildTraffic();
    buildProps();
    float time = 0;
    // Two simulated seconds let the bike settle and gather speed untimed; time then carries on
    // into the timed loop, so the cars don't jump.
    for (int i = 0; i < 100; ++i, time += kStep) {
        driveTraffic(cars, time);
        physics.physicsStep(kStep);
    }
    // Moving the cars is timed along with the step.
    for (auto _ : state) {
        driveTraffic(cars, time);
        physics.physicsStep(kStep);
        time += kStep;
    }
}
BENCHMARK(PhysicsStepOfTheTrack)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
