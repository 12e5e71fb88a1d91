#include "game/bike/WheelSkidmarks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace game {

void WheelSkidmarks::start() {
    skidCaller = transform().root()->gameObject().self();
    wheel_col = getComponent<engine::WheelCollider>();
    skidmarks = engine::GameObject::findObjectOfType<Skidmarks>();
    if (!skidmarks) engine::logInfo("No skidmarks object found. Skidmarks will not be drawn");
}

// A wheel leaving the ground ends its trail, so the first mark after a jump starts a new strip
// instead of bridging the gap.
void WheelSkidmarks::onDisable() { lastSkidmark = -1; }

void WheelSkidmarks::fixedUpdate() {
    if (!skidmarks || !wheel_col) return;
    engine::WheelHit hit;
    wheel_col->getGroundHit(hit);
    const float sideways = std::fabs(hit.sidewaysSlip);
    if (sideways <= startSlipValue) {
        lastSkidmark = -1;
        return;
    }
    glm::vec3 velocity{0.0f};
    if (auto body = skidCaller ? skidCaller->getComponent<engine::Rigidbody>() : engine::Ref<engine::Rigidbody>()) {
        velocity = body->velocity();
    }
    const float dt = engine::Time::deltaTime();
    lastSkidmark = skidmarks->AddSkidMark(hit.point + 2.0f * dt * velocity, hit.normal, sideways * 0.5f, lastSkidmark);
}

}  // namespace game
