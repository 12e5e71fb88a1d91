/*
 * Turns each step's list of touching pairs into enter, stay and exit callbacks. update() files the
 * pairs under their colliders' ids and queues an exit for those that were not seen again. It sends
 * that queue first, then the enters and stays, then the exits those callbacks caused.
 * colliderRemoved() just queues exits, so it can run inside a callback, and a later drain sends
 * them.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

bool receives(const GameObject* go) { return go && go->live() && !go->destroyed() && go->activeInHierarchy(); }

// Counts a delivery in progress for as long as it runs.
class Nesting {
public:
    explicit Nesting(std::size_t& depth) : depth_(depth) { ++depth_; }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    std::size_t& depth_;
};

}  // namespace

ContactTracker::Key ContactTracker::keyOf(const TouchingPair& t) {
    return {t.a.collider->instanceId(), t.b.collider->instanceId()};
}

void ContactTracker::update(std::vector<TouchingPair> touches) {
    ++step_;
    std::vector<Event> events;
    events.reserve(touches.size());
    for (auto& t : touches) {
        // The key has to be read before the move below empties t.
        const Key key = keyOf(t);
        auto [it, fresh] = pairs_.try_emplace(key);
        it->second.touch = std::move(t);
        it->second.step = step_;
        events.push_back({fresh ? Phase::Enter : Phase::Stay, key});
    }
    // A pair still stamped 7 when step_ is 8 was not in this step's list, so it has stopped
    // touching.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.step == step_) {
            ++it;
            continue;
        }
        // A pair whose enter did not go out gets no exit either.
        if (it->second.reported) pendingExits_.push_back(std::move(it->second.touch));
        it = pairs_.erase(it);
    }
    drainExits();
    for (const Event& e : events) {
        auto it = pairs_.find(e.key);
        if (it == pairs_.end()) continue;  // a collider left the world in an earlier callback
        // Set before the delivery, so a collider that leaves during its own enter callback still
        // owes the exit.
        if (e.phase == Phase::Enter) it->second.reported = true;
        // A copy, because a callback can erase this pair from the map while it is being delivered.
        const TouchingPair touch = it->second.touch;
        deliver(e.phase, touch);
    }
    drainExits();
}

void ContactTracker::colliderRemoved(const Collider& collider) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const TouchingPair& t = it->second.touch;
        if (t.a.collider.get() != &collider && t.b.collider.get() != &collider) {
            ++it;
            continue;
        }
        if (it->second.reported) pendingExits_.push_back(std::move(it->second.touch));
        it = pairs_.erase(it);
    }
}

void ContactTracker::drainExits() {
    while (!pendingExits_.empty()) {
        // Exit callbacks can queue further exits. Taking the queue into a local keeps this loop's
        // iterators valid, and the outer loop picks up the new ones.
        auto exits = std::move(pendingExits_);
        pendingExits_.clear();
        for (const TouchingPair& t : exits) deliver(Phase::Exit, t);
    }
}

void ContactTracker::deliver(Phase phase, const TouchingPair& touch) {
    deliverTo(phase, touch.a, touch.b, touch, false);
    deliverTo(phase, touch.b, touch.a, touch, true);
}

void ContactTracker::deliverTo(Phase phase, const ContactSide& self, const ContactSide& other, const TouchingPair& touch,
                               bool flip) {
    Engine& engine = Engine::current();
    Collision collision;
    if (!touch.trigger) {
        collision.collider = Ref<Collider>(other.collider);
        collision.gameObject = refOf(other.colliderObject);
        collision.rigidbody = other.rigidbody;
        collision.relativeVelocity = self.velocity - other.velocity;
        collision.contacts = touch.points;
        // The stored normals point from b towards a, so b as the receiver needs them reversed: (0,
        // 1, 0) becomes (0, -1, 0).
        if (flip)
            for (auto& p : collision.contacts) p.normal = -p.normal;
    }
    // Null when the body sits on the collider's own object, so that object is not called twice.
    GameObject* bodyObject = self.bodyObject != self.colliderObject ? self.bodyObject : nullptr;
    // Growing a deque at its end leaves references to its elements valid, so the lists of outer
    // deliveries survive a nested one.
    if (depth_ == receivers_.size()) receivers_.emplace_back();
    auto& components = receivers_[depth_];
    const Nesting nesting(depth_);
    for (GameObject* go : {self.colliderObject, bodyObject}) {
        if (!receives(go)) continue;
        // Callbacks may add or remove components, so the loop runs over a copy that also keeps
        // them in memory.
        components.assign(go->components().begin(), go->components().end());
        for (const auto& c : components) {
            if (c->destroyed()) continue;
            Collider& o = *other.collider;
            switch (phase) {
                case Phase::Enter:
                    if (touch.trigger) engine.guarded(c.get(), "onTriggerEnter", [&] { c->onTriggerEnter(o); });
                    else engine.guarded(c.get(), "onCollisionEnter", [&] { c->onCollisionEnter(collision); });
                    break;
                case Phase::Stay:
                    if (touch.trigger) engine.guarded(c.get(), "onTriggerStay", [&] { c->onTriggerStay(o); });
                    else engine.guarded(c.get(), "onCollisionStay", [&] { c->onCollisionStay(collision); });
                    break;
                case Phase::Exit:
                    if (touch.trigger) engine.guarded(c.get(), "onTriggerExit", [&] { c->onTriggerExit(o); });
                    else engine.guarded(c.get(), "onCollisionExit", [&] { c->onCollisionExit(collision); });
                    break;
            }
        }
        components.clear();
    }
}

}  // namespace engine
