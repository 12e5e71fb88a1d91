#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace kits::fps {
class FpsController;
class FpsLook;
class FpsUse;
class FpsWeapons;
}  // namespace kits::fps

namespace game {

// Walks the on-foot player by itself, pressing only the first-person kit's entry points (move,
// look, use, fire) as a person's controls do: to a point, steering round what stands in the way;
// turning to face a point; walking up to an object and using it; firing at one. One task at a
// time; a new one replaces the last. Empty references are the scene's on-foot player's.
class OnFootAutopilot : public engine::Behaviour {
public:
    engine::Ref<kits::fps::FpsController> controller;
    engine::Ref<kits::fps::FpsLook> look;
    engine::Ref<kits::fps::FpsUse> use;
    engine::Ref<kits::fps::FpsWeapons> weapons;
    // Metres from a point that count as there.
    float arriveDistance = 0.4f;
    // Degrees per second the view turns.
    float turnRate = 240.0f;
    bool run = false;
    // Metres ahead it looks for obstacles.
    float lookAhead = 1.6f;
    // Seconds a task may take before it is given up (logged).
    float patience = 60.0f;

    void walkTo(glm::vec3 point);
    void faceTowards(glm::vec3 point);
    // Walks within reach of `target`, faces it and uses it once it is under the use ray.
    void useObject(const engine::Ref<engine::GameObject>& target);
    // Faces `target` and fires `shots` times, each as soon as the weapon is ready.
    void fireAt(const engine::Ref<engine::GameObject>& target, int shots = 1);
    void stop();

    bool busy() const { return task_ != Task::Idle; }
    // The last task ended by doing what it was asked, not by giving up.
    bool succeeded() const { return succeeded_; }

    void start() override;
    void update() override;
    void onDisable() override;

private:
    enum class Task { Idle, Walk, Face, Use, Fire };

    void begin(Task task);
    void finish(bool success);
    bool ready();
    bool walk(glm::vec3 point, float within);
    bool turnTowards(glm::vec3 point, float dt);
    glm::vec3 steer(glm::vec3 feet, glm::vec3 wanted);
    bool clear(glm::vec3 feet, glm::vec3 direction) const;
    bool isTarget(const engine::GameObject& hit) const;
    glm::vec3 aimPoint() const;
    glm::vec3 allowForFlight(glm::vec3 point) const;
    void updateUse(float dt);
    void updateFire(float dt);

    Task task_ = Task::Idle;
    glm::vec3 point_{0.0f};
    engine::Ref<engine::GameObject> target_;
    int shotsLeft_ = 0;
    float elapsed_ = 0.0f;
    float side_ = 0.0f;  // the side it keeps to round an obstacle: -1, 0 or 1
    bool succeeded_ = false;
    bool triggerDown_ = false;
    int ammo_ = 0;  // rounds in the weapon when the trigger went down

public:
    BOOST_DESCRIBE_CLASS(OnFootAutopilot, (engine::Behaviour),
                         (controller, look, use, weapons, arriveDistance, turnRate, run, lookAhead, patience, stop), (), ())
};

}  // namespace game
