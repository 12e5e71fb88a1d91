#include "TownEngine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/bike/BikeAnimation.h"
#include "game/bike/BikeCamera.h"
#include "game/bike/BikeControl.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Whether the bike touched anything but the ground since the count was last cleared.
class Knocks : public engine::Behaviour {
public:
    int count = 0;
    void onCollisionEnter(const engine::Collision& collision) override {
        auto* other = collision.gameObject.get();
        if (!other || other->compareTag("street") || other->compareTag("grass") || other->compareTag("dirt") ||
            other->compareTag("sand"))
            return;
        ++count;
    }
};

enum class Kind { Wall, Fence, Hurdle, Car };

const char* name(Kind k) {
    switch (k) {
        case Kind::Wall: return "wall";
        case Kind::Fence: return "fence";
        case Kind::Hurdle: return "hurdle";
        case Kind::Car: return "car";
    }
    return "?";
}

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

// The player bike ridden straight into the town's walls, fences, hurdles and traffic cars at seeded
// speeds and angles, a few hundred times in one town, headless. Whatever the knock does to the bike
// and its rider, the bike is never flung: its speed never reads above 230 and it never moves more
// than 10 m in one physics step.
class BikeCrashTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    BikeCrashTest() { engine_ = makeTownEngine(); }

    void loadTown() {
        engine::Random::seed(5);
        ASSERT_TRUE(engine_->loadSceneNow(std::filesystem::path(KICKSTAND_TEST_DATA) / "scenes/TownRide.json"));
        bike_ = engine::GameObject::findObjectOfType<game::BikeControl>();
        camera_ = engine::GameObject::findObjectOfType<game::BikeCamera>();
        rider_ = engine::GameObject::findObjectOfType<game::BikeAnimation>();
        ASSERT_TRUE(bike_ && camera_ && rider_);
        knocks_ = bike_->gameObject().addComponent<Knocks>();
        engine_->frame(kStep);
        for (const auto& box : engine::GameObject::findObjectsOfType<engine::BoxCollider>()) {
            const auto& go = box->gameObject();
            if (box->isTrigger || go.transform().root() == bike_->transform().root()) continue;
            const std::string& n = go.name;
            if (go.compareTag("Hurdle")) targets_[static_cast<int>(Kind::Hurdle)].push_back(box);
            else if (contains(n, "Fence")) targets_[static_cast<int>(Kind::Fence)].push_back(box);
            else if (contains(n, "House") || contains(n, "Shop") || contains(n, "Wall") || contains(n, "Parapet") ||
                     contains(n, "Clubhouse") || contains(n, "Pillar"))
                targets_[static_cast<int>(Kind::Wall)].push_back(box);
        }
    }

    std::vector<engine::Ref<engine::GameObject>> cars() const {
        std::vector<engine::Ref<engine::GameObject>> out;
        for (const auto& car : engine::GameObject::findGameObjectsWithTag("Car"))
            if (car->getComponent<engine::Rigidbody>()) out.push_back(car);
        return out;
    }

    // A clear, flat run-up `runUp` metres long ending at the target's face, seen along `bearing`
    // (degrees about the vertical) towards `aim`; false when something else stands in the way.
    bool runUp(glm::vec3 aim, float bearing, const engine::GameObject& target, glm::vec3& start, glm::vec3& dir) const {
        dir = engine::Rotation::euler(0.0f, bearing, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 from = aim - dir * 60.0f;
        engine::RaycastHit face;
        const int solid = ~(1 << 8);  // everything but the bike and its rider
        if (!engine::Physics::raycast(from, dir, face, 70.0f, solid, engine::QueryTriggerInteraction::Ignore)) return false;
        if (!face.gameObject || (face.gameObject.get() != &target && !face.gameObject->transform().isChildOf(&target.transform())))
            return false;
        start = face.point - dir * kRunUp;
        engine::RaycastHit ground;
        if (!engine::Physics::raycast(start + glm::vec3(0.0f, 4.0f, 0.0f), {0.0f, -1.0f, 0.0f}, ground, 8.0f, solid,
                                      engine::QueryTriggerInteraction::Ignore))
            return false;
        if (ground.normal.y < 0.95f || ground.point.y > aim.y + 0.5f) return false;
        start = ground.point + glm::vec3(0.0f, 0.9f, 0.0f);
        return engine::Physics::overlapSphere(start + glm::vec3(0.0f, 0.3f, 0.0f), 0.8f, solid,
                                              engine::QueryTriggerInteraction::Ignore)
            .empty();
    }

    // Puts the bike at `start` heading along `dir` at `speed` (speedometer units), the rider seated.
    void launch(glm::vec3 start, glm::vec3 dir, float speed) {
        rider_->timer = 0.0f;
        engine_->frame(kStep);
        auto body = bike_->myRigidbody;
        bike_->transform().setPositionAndRotation(start, engine::Rotation::lookRotation(dir));
        body->setVelocity(dir * (speed / 2.7f));
        body->setAngularVelocity({0.0f, 0.0f, 0.0f});
        camera_->BikeAccelForward(1.0f);
        knocks_->count = 0;
    }

    static constexpr float kRunUp = 3.0f;
    std::unique_ptr<engine::Engine> engine_;
    engine::Ref<game::BikeControl> bike_;
    engine::Ref<game::BikeCamera> camera_;
    engine::Ref<game::BikeAnimation> rider_;
    engine::Ref<Knocks> knocks_;
    std::vector<engine::Ref<engine::BoxCollider>> targets_[3];
};

TEST_F(BikeCrashTest, NoKnockIntoTheTownFlingsTheBike) {
    loadTown();
    for (const auto& t : targets_) ASSERT_FALSE(t.empty());
    std::mt19937 random(20261226);
    std::uniform_real_distribution<float> speeds(10.0f, 120.0f);
    std::uniform_real_distribution<float> bearings(0.0f, 360.0f);
    constexpr int kTrials = 240;
    int ridden = 0;
    int knocked = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const Kind kind = static_cast<Kind>(trial % 4);
        const float speed = speeds(random);
        engine::Ref<engine::GameObject> target;
        glm::vec3 aim{0.0f};
        if (kind == Kind::Car) {
            const auto all = cars();
            ASSERT_FALSE(all.empty());
            target = all[random() % all.size()];
            // Where the car will be when the bike gets there.
            const auto body = target->getComponent<engine::Rigidbody>();
            aim = body->worldCenterOfMass() + body->velocity() * (kRunUp * 2.7f / speed);
        } else {
            const auto& list = targets_[static_cast<int>(kind)];
            const auto& box = list[random() % list.size()];
            target = engine::refOf(&box->gameObject());
            aim = box->transform().transformPoint(box->center);
            aim.y = std::min(aim.y, box->transform().transformPoint(box->center - box->size * 0.5f).y + 0.6f);
        }
        // A few bearings until one has a clear run-up: most targets stand by a road on one side.
        glm::vec3 start, dir;
        bool clear = false;
        for (int tries = 0; tries < 8 && !clear; ++tries) clear = runUp(aim, bearings(random), *target, start, dir);
        if (!clear) continue;
        ++ridden;

        launch(start, dir, speed);
        glm::vec3 last = bike_->transform().position();
        // Ridden on until a while after the first knock.
        int after = -1;
        for (int step = 0; step < 60 && after < 25; ++step) {
            if (after >= 0 || knocks_->count > 0) ++after;
            engine_->frame(kStep);
            const glm::vec3 at = bike_->transform().position();
            const float moved = glm::distance(at, last);
            last = at;
            if (bike_->speed > 230.0f || moved > 10.0f) {
                ADD_FAILURE() << "flung by a " << name(kind) << " (" << target->path() << ") at " << speed << ": step "
                              << step << " reads " << bike_->speed << " and moves " << moved << " m";
                break;
            }
        }
        if (knocks_->count > 0) ++knocked;
    }
    // Most run-ups are clear and end in a knock, or the test would prove nothing.
    EXPECT_GT(ridden, kTrials / 2);
    EXPECT_GT(knocked, ridden * 3 / 4);
}

// Thrown off against the town's buildings, the rider is followed by the camera, which never ends up
// inside a building however he flies.
TEST_F(BikeCrashTest, TheCameraFollowsTheThrownRiderAndStaysOutOfTheBuildings) {
    loadTown();
    const auto& walls = targets_[static_cast<int>(Kind::Wall)];
    ASSERT_FALSE(walls.empty());
    // Closer to a wall than the near plane reaches, the picture shows the wall's inside.
    const float nearPlane = camera_->getComponent<engine::Camera>()->nearClipPlane;
    auto inside = [&walls, nearPlane](glm::vec3 p) -> const engine::BoxCollider* {
        for (const auto& box : walls) {
            const glm::vec3 local = box->transform().inverseTransformPoint(p) - box->center;
            if (glm::all(glm::lessThan(glm::abs(local), box->size * 0.5f + nearPlane * 0.8f))) return box.get();
        }
        return nullptr;
    };
    std::mt19937 random(14);
    std::uniform_real_distribution<float> speeds(70.0f, 110.0f);
    std::uniform_real_distribution<float> bearings(0.0f, 360.0f);
    int thrown = 0;
    for (int trial = 0; trial < 40 && thrown < 8; ++trial) {
        const auto& box = walls[random() % walls.size()];
        glm::vec3 aim = box->transform().transformPoint(box->center);
        aim.y = box->transform().transformPoint(box->center - box->size * 0.5f).y + 0.6f;
        glm::vec3 start, dir;
        bool clear = false;
        for (int tries = 0; tries < 8 && !clear; ++tries) clear = runUp(aim, bearings(random), box->gameObject(), start, dir);
        if (!clear) continue;
        launch(start, dir, speeds(random));
        bool crashed = false;
        float farthest = 0.0f;
        for (int step = 0; step < 100; ++step) {
            engine_->frame(kStep);
            const glm::vec3 eye = camera_->transform().position();
            if (const auto* in = inside(eye)) {
                ADD_FAILURE() << "the camera is inside " << in->gameObject().path() << " at step " << step;
                break;
            }
            if (!bike_->crash) continue;
            crashed = true;
            farthest = std::max(farthest, glm::distance(eye, rider_->transform().position()));
        }
        if (!crashed) continue;
        ++thrown;
        // On its leash: the follow distance from a point `height` above the rider.
        EXPECT_LT(farthest, camera_->distance + camera_->height + 0.1f) << "the camera lost the rider off " << box->gameObject().path();
    }
    EXPECT_GE(thrown, 4) << "too few riders were thrown to show anything";
}
