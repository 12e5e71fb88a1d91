/*
 * Moves a walker to and fro along a walk and swings his limbs in step. place ties him to a walk
 * and copies its points; from then on update advances him by his speed, or holds him while the
 * player is close in front, and pose turns the distance along the walk into a position, a heading
 * and a swing. Movement goes on every frame, but the pose is refreshed less often far from the
 * player.
 */
#include "kits/traffic/Walker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "kits/traffic/RoadNetwork.h"
#include "kits/traffic/TrafficSystem.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace kits::traffic {
namespace {

// Half the length over which his heading is taken, so he turns smoothly at a walk's corners.
constexpr float kHeadingSpan = 0.5f;
// Far from the player he is posed on one frame in this many.
constexpr int kFarBeat = 4;

glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

// A model without a part of this name gives an empty reference, which swing passes over.
engine::Ref<engine::GameObject> Walker::limb(const char* name) const {
    engine::Transform* t = transform().find(name);
    return t ? t->gameObjectRef() : engine::Ref<engine::GameObject>();
}

void Walker::awake() {
    leftLeg_ = limb("LeftLeg");
    rightLeg_ = limb("RightLeg");
    leftArm_ = limb("LeftArm");
    rightArm_ = limb("RightArm");
}

void Walker::place(int walk, float distance, bool forward) {
    system_ = gameObject().getComponentInParent<TrafficSystem>();
    const RoadNetwork* net = system_ ? system_->roadNetwork() : nullptr;
    // A walk that doesn't exist leaves the walker as he was; update does nothing while walk_ is
    // negative.
    if (!net || walk < 0 || walk >= static_cast<int>(net->walks().size())) return;
    walk_ = walk;
    path_.points = net->walks()[walk].points;
    path_.measure();
    length_ = path_.length();
    along_ = std::clamp(distance, 0.0f, length_);
    forward_ = forward;
    pose();
}

void Walker::update() {
    if (walk_ < 0) return;
    const float step = speed * engine::Time::deltaTime();
    auto* player = system_ ? system_->player().get() : nullptr;
    const glm::vec3 towards = player ? flat(player->transform().position() - position_) : glm::vec3(0.0f);
    // The squared distance, hence the squares in the comparisons below. Without a player it is 0,
    // so he is posed every frame and never waits.
    const float away = glm::dot(towards, towards);
    // A positive dot product means the player is ahead of him; one behind him doesn't stop him.
    waiting_ = player && away < waitDistance * waitDistance && glm::dot(towards, heading_) > 0.0f;
    if (!waiting_) {
        advance(step);
        // One strideLength walked is one full swing: a step of a quarter of it adds a quarter
        // turn. As the phase follows distance, the legs keep pace with any speed.
        phase_ = std::fmod(phase_ + step / strideLength * glm::two_pi<float>(), glm::two_pi<float>());
    }
    beat_ = (beat_ + 1) % kFarBeat;
    if (away < detailDistance * detailDistance || beat_ == 0) pose();
}

// Walks on by `distance`, turning round at either end of the walk.
void Walker::advance(float distance) {
    along_ += forward_ ? distance : -distance;
    if (along_ > length_) {
        // The overshoot is walked back: on a walk of 50 m, 50.5 becomes 49.5. The bound at 0
        // covers a step longer than the walk itself.
        along_ = std::max(2.0f * length_ - along_, 0.0f);
        forward_ = false;
    } else if (along_ < 0.0f) {
        along_ = std::min(-along_, length_);
        forward_ = true;
    }
}

void Walker::pose() {
    const float ahead = forward_ ? kHeadingSpan : -kHeadingSpan;
    const glm::vec3 heading = flat(path_.pointAt(along_ + ahead) - path_.pointAt(along_ - ahead));
    // When the two points coincide there is no direction to take, so he keeps the heading he had.
    if (glm::dot(heading, heading) > 1e-8f) heading_ = glm::normalize(heading);
    const glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), heading_);
    // `right` turns with the heading, so walkers going opposite ways keep to opposite sides of the
    // line.
    position_ = path_.pointAt(along_) + right * keepRight;
    transform().setPositionAndRotation(position_, engine::Rotation::lookRotation(heading_));
    // A waiting walker stands with straight limbs, though phase_ is kept and his stride resumes
    // from there.
    swing(waiting_ ? 0.0f : std::sin(phase_) * stride);
}

// Each leg swings against the arm on its side, the two sides against each other.
void Walker::swing(float degrees) {
    // Arms swing half as far as legs, and the conjugate of a rotation is its reverse. For 30
    // degrees the left leg turns by 30, the right leg by -30, the left arm by -15 and the right
    // arm by 15.
    const glm::quat leg = engine::Rotation::angleAxis(degrees, {1.0f, 0.0f, 0.0f});
    const glm::quat arm = engine::Rotation::angleAxis(degrees * 0.5f, {1.0f, 0.0f, 0.0f});
    const auto turn = [](const engine::Ref<engine::GameObject>& part, glm::quat q) {
        if (auto* go = part.get()) go->transform().setLocalRotation(q);
    };
    turn(leftLeg_, leg);
    turn(rightLeg_, glm::conjugate(leg));
    turn(leftArm_, glm::conjugate(arm));
    turn(rightArm_, arm);
}

}  // namespace kits::traffic
