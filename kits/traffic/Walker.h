#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/traffic/Lane.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace kits::traffic {

class TrafficSystem;

// A walker strolling along one of the network's walks, end to end and back, keeping to his right
// of its line. He stands and waits while the player is close in front of him. His legs and arms
// (children "LeftLeg", "RightLeg", "LeftArm", "RightArm", turning at hip and shoulder) swing with
// his stride.
class Walker : public engine::Behaviour {
public:
    // Metres per second.
    float speed = 1.3f;
    // How far to the right of the walk's line he keeps.
    float keepRight = 0.8f;
    // He waits while the player is nearer than this in front of him.
    float waitDistance = 3.0f;
    // Degrees a leg swings forward and back; the arms swing half as far.
    float stride = 25.0f;
    // Metres covered in one swing of both legs.
    float strideLength = 1.5f;
    // Farther than this from the player he still walks every frame but is posed on fewer, like
    // anything seen that far off.
    float detailDistance = 50.0f;

    // Puts him `distance` metres along walk `walk` of his traffic system's network, heading
    // towards its end when `forward`, else towards its start.
    void place(int walk, float distance, bool forward);
    int walk() const { return walk_; }
    float distanceAlong() const { return along_; }
    bool forward() const { return forward_; }
    bool waiting() const { return waiting_; }

    void awake() override;
    void update() override;

    BOOST_DESCRIBE_CLASS(Walker, (engine::Behaviour), (speed, keepRight, waitDistance, stride, strideLength, detailDistance), (), ())

private:
    void advance(float distance);
    void pose();
    void swing(float degrees);
    engine::Ref<engine::GameObject> limb(const char* name) const;

    engine::Ref<TrafficSystem> system_;
    Lane path_;
    float length_ = 0.0f;
    int walk_ = -1;
    float along_ = 0.0f;
    bool forward_ = true;
    bool waiting_ = false;
    // Where he stands and looks since his last pose.
    glm::vec3 position_{0.0f};
    glm::vec3 heading_{0.0f, 0.0f, 1.0f};
    // Where in his stride he is, in radians.
    float phase_ = 0.0f;
    // Counts the frames between his poses while he is far from the player.
    int beat_ = 0;
    engine::Ref<engine::GameObject> leftLeg_;
    engine::Ref<engine::GameObject> rightLeg_;
    engine::Ref<engine::GameObject> leftArm_;
    engine::Ref<engine::GameObject> rightArm_;
};

}  // namespace kits::traffic
