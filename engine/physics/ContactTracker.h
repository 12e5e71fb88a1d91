#pragma once
#include "engine/physics/Collision.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;

// One side of a contact as its receivers see it. Holding the collider and the root of its
// hierarchy keeps both in memory until the callbacks are done, even when they are destroyed
// meanwhile.
struct ContactSide {
    std::shared_ptr<Collider> collider;
    std::shared_ptr<GameObject> root;
    GameObject* colliderObject = nullptr;
    GameObject* bodyObject = nullptr;
    // Both objects stay in memory until the pair's exit has gone out, also when one of them (a
    // child of a root that lives on) is destroyed while touching.
    std::shared_ptr<GameObject> colliderObjectHold;
    std::shared_ptr<GameObject> bodyObjectHold;
    Ref<Rigidbody> rigidbody;
    glm::vec3 velocity{0.0f};
};

// Two colliders touching after a step, `a` the one made first; the points' normals point from b
// towards a.
struct TouchingPair {
    ContactSide a;
    ContactSide b;
    bool trigger = false;
    std::vector<ContactPoint> points;
};

// Compares each step's touching pairs with the previous step's and sends enter, stay and exit to
// every component, enabled or not (so a contact can switch a behaviour on), of each side's
// collider object and body object while that object is active. Callbacks may destroy, move or
// deactivate anything: a collider that leaves the world owes exits for the pairs that reported an
// enter, and they go out in the same contact phase or the next one.
class ContactTracker {
public:
    void update(std::vector<TouchingPair> touches);
    void colliderRemoved(const Collider& collider);

private:
    enum class Phase { Enter, Stay, Exit };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        TouchingPair touch;
        std::uint64_t step = 0;
        bool reported = false;
    };
    struct Event {
        Phase phase;
        Key key;
    };

    static Key keyOf(const TouchingPair& t);
    void deliver(Phase phase, const TouchingPair& touch);
    void deliverTo(Phase phase, const ContactSide& self, const ContactSide& other, const TouchingPair& touch, bool flip);
    void drainExits();

    std::map<Key, Pair> pairs_;
    std::vector<TouchingPair> pendingExits_;
    std::uint64_t step_ = 0;
    // Each delivery's copy of a receiver's components, kept between steps so that no contact
    // allocates; one per nesting level, as a callback may step the physics itself.
    std::deque<std::vector<std::shared_ptr<Component>>> receivers_;
    std::size_t depth_ = 0;
};

}  // namespace engine
