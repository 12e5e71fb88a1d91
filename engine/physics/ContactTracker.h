#pragma once
#include "engine/physics/Collision.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One side of a contact as its receivers see it. Holding the collider and the root of its
// hierarchy keeps both in memory until the callbacks are done, even when they are destroyed
// meanwhile.
struct ContactSide {
    std::shared_ptr<Collider> collider;
    std::shared_ptr<GameObject> root;
    // Held until the pair's last callback, so that a trigger destroyed with something inside can
    // still be told of the exit (and skip it) when it is no longer in the root's hierarchy.
    std::shared_ptr<GameObject> colliderOwner;
    std::shared_ptr<GameObject> bodyOwner;
    GameObject* colliderObject = nullptr;
    GameObject* bodyObject = nullptr;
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
};

}  // namespace engine
