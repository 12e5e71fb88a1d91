/*
 * Keeps the world's list of wheels, groups them by the body they ride on and drives their step.
 * Adding or removing a wheel marks the structure dirty; groupWheels rebuilds the groups from
 * wheels_, and stepWheels takes all wheels of one body through each phase before the next phase
 * starts.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldParts.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kFrictionPasses = 4;

}  // namespace

void PhysicsWorld::addWheel(WheelCollider& wheel) {
    if (std::find(wheels_.begin(), wheels_.end(), &wheel) != wheels_.end()) return;
    wheel.world_ = this;
    wheels_.push_back(&wheel);
    structureDirty_ = true;
}

void PhysicsWorld::removeWheel(WheelCollider& wheel) {
    std::erase(wheels_, &wheel);
    // The groups hold raw pointers too, so the wheel must leave them now rather than at the next
    // regrouping.
    for (auto& g : wheelGroups_) std::erase(g.wheels, &wheel);
    wheel.body_ = nullptr;
    structureDirty_ = true;
}

// Each wheel finds its body again: a structure change may have moved it.
void PhysicsWorld::groupWheels() {
    wheelGroups_.clear();
    for (WheelCollider* w : wheels_) {
        w->body_ = bodyFor(w->gameObject());
        if (!w->body_) {
            if (!w->reportedNoBody_) logError("{} has no Rigidbody on its object or a parent; it does nothing", w->describe());
            w->reportedNoBody_ = true;
            continue;
        }
        auto group = std::find_if(wheelGroups_.begin(), wheelGroups_.end(), [&](const WheelGroup& g) { return g.body == w->body_; });
        if (group == wheelGroups_.end()) group = wheelGroups_.insert(wheelGroups_.end(), WheelGroup{w->body_, {}});
        group->wheels.push_back(w);
    }
}

void PhysicsWorld::stepWheels(float dt) {
    for (WheelGroup& g : wheelGroups_) {
        BodyRecord& b = *g.body;
        const auto valid = std::count_if(g.wheels.begin(), g.wheels.end(), [](const WheelCollider* w) { return w->valid(); });
        // Valid wheels share the mass equally: 1200 on four gives 300 each. With none valid, the
        // test avoids dividing by zero.
        const float sprungMass = valid > 0 ? b.mass / static_cast<float>(valid) : 0.0f;
        for (WheelCollider* w : g.wheels) w->beginStep(*this, b, sprungMass, dt, !b.kinematic);
        for (WheelCollider* w : g.wheels) w->applySuspension(dt);
        // One wheel's friction impulse changes the speed under the others, so repeated passes let
        // them settle together.
        for (int pass = 0; pass < kFrictionPasses; ++pass)
            for (WheelCollider* w : g.wheels) w->solveFriction();
        for (WheelCollider* w : g.wheels) w->endStep(dt);
    }
}

}  // namespace engine
