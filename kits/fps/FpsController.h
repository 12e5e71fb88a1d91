#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kits::fps {

// The on-foot walker: a capsule swept through the physics world every physics step. It walks and
// runs on the move input (x strafes right, y walks forward, each -1 to 1, relative to the body's
// yaw), jumps, falls under gravity, climbs steps up to `stepOffset` and slopes up to `slopeLimit`
// degrees, and slides along walls instead of passing them. The object's transform is the feet.
// Nothing pushes it: its body, if any, stays kinematic.
class FpsController : public engine::Behaviour {
public:
    float walkSpeed = 4.0f;
    float runSpeed = 7.0f;
    float jumpSpeed = 5.0f;
    float gravity = 20.0f;
    float radius = 0.35f;
    float height = 1.8f;
    float stepOffset = 0.35f;
    float slopeLimit = 45.0f;
    // How close to what it touches the capsule stops.
    float skinWidth = 0.02f;
    // What the capsule collides with; the player's own layer is always left out.
    int collisionMask = engine::Physics::kDefaultRaycastLayers;

    // ---- entry points: every input device reaches these ----
    void setMove(glm::vec2 input);
    void setRun(bool run);
    void Jump();
    void RunPress() { setRun(true); }
    void RunRelease() { setRun(false); }

    glm::vec2 moveInput() const { return move_; }
    // The forward part of the move input (above 0 while walking forward).
    float inputY() const { return move_.y; }
    bool running() const { return run_; }
    bool isGrounded() const { return grounded_; }
    glm::vec3 velocity() const { return velocity_; }
    // Horizontal speed over the last step, m/s.
    float speed() const;

    void fixedUpdate() override;
    void onDisable() override;

private:
    void walk(float dt);
    void fall(float dt);
    glm::vec3 sweepHorizontal(glm::vec3 feet, glm::vec3 motion) const;
    bool groundBelow(glm::vec3 feet, float reach, engine::RaycastHit& hit) const;
    float restHeight(glm::vec3 feet, const engine::RaycastHit& ray) const;
    int queryMask() const;

    glm::vec2 move_{0.0f};
    bool run_ = false;
    bool jumpQueued_ = false;
    bool grounded_ = false;
    glm::vec3 velocity_{0.0f};
    float lastStepSpeed_ = 0.0f;

public:
    BOOST_DESCRIBE_CLASS(FpsController, (engine::Behaviour),
                         (walkSpeed, runSpeed, jumpSpeed, gravity, radius, height, stepOffset, slopeLimit, skinWidth,
                          collisionMask, setRun, Jump, RunPress, RunRelease, inputY, isGrounded),
                         (), ())
};

}  // namespace kits::fps
