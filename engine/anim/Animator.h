#pragma once
#include "engine/anim/TransformClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Transform;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
BOOST_DESCRIBE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

// A parameter the content declares; `value` is its start value (non-zero is true).
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float value = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AnimatorParameter, (), (name, type, value))

// If / IfNot test a bool or a trigger; the others compare a float or int with the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
BOOST_DESCRIBE_ENUM(ConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AnimatorCondition, (), (parameter, mode, threshold))

// A state plays the named clip of the animator's `clips` ("" plays nothing) at `speed`.
struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1.0f;
};
BOOST_DESCRIBE_STRUCT(AnimatorState, (), (name, clip, speed))

// From `from` ("" is any other state) to `to` once every condition holds and, with hasExitTime,
// once the state has played `exitTime` of its clip (1 = to its end).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};
BOOST_DESCRIBE_STRUCT(AnimatorTransition, (), (from, to, conditions, hasExitTime, exitTime))

enum class AvatarIKGoal { LeftHand, RightHand, LeftFoot, RightFoot };
BOOST_DESCRIBE_ENUM(AvatarIKGoal, LeftHand, RightHand, LeftFoot, RightFoot)

// The bones one IK goal moves: upper arm, forearm, hand (or thigh, shin, foot).
struct IKLimb {
    AvatarIKGoal goal = AvatarIKGoal::LeftHand;
    Ref<Transform> upper;
    Ref<Transform> lower;
    Ref<Transform> end;
};
BOOST_DESCRIBE_STRUCT(IKLimb, (), (goal, upper, lower, end))

// Parameters by name, an optional state graph and the IK pass. Each frame (step 7) an enabled
// animator follows at most one transition (using up the triggers it tests), poses its object
// with the current state's clip, calls onAnimatorIK(0) on the components of its object, and then
// bends its limbs towards the goals they set. Goals and weights keep their values between frames.
// A parameter the content does not declare comes into being, with its type, when first set.
class Animator : public Behaviour {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // The state entered first; "" is the first of `states`.
    std::string defaultState;
    std::vector<TransformClip> clips;
    std::vector<IKLimb> limbs;

    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    // A trigger stays set until a transition that tests it is taken, or until reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    bool hasParameter(const std::string& name) const;

    // "" without a state graph.
    const std::string& currentState() const;
    // Seconds played in the current state (scaled by its speed).
    float stateTime() const { return stateTime_; }

    // World-space goals for the IK pass; a weight of 0 leaves the limb as animated, 1 puts the end
    // on the goal.
    void setIKPosition(AvatarIKGoal goal, glm::vec3 position);
    void setIKRotation(AvatarIKGoal goal, glm::quat rotation);
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    glm::vec3 getIKPosition(AvatarIKGoal goal) const;
    glm::quat getIKRotation(AvatarIKGoal goal) const;
    float getIKPositionWeight(AvatarIKGoal goal) const;
    float getIKRotationWeight(AvatarIKGoal goal) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // Called by the animation module each frame.
    void evaluate(float dt);

    BOOST_DESCRIBE_CLASS(Animator, (Behaviour),
                         (parameters, states, transitions, defaultState, clips, limbs, setFloat, getFloat, setInteger,
                          getInteger, setBool, getBool, setTrigger, resetTrigger),
                         (), ())

private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float number = 0.0f;
        int integer = 0;
        bool flag = false;  // bools and triggers
    };
    struct Goal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    // The local rotations of a limb before the IK bent it, put back before the next frame poses it.
    struct LimbPose {
        bool saved = false;
        std::array<glm::quat, 3> rotations;
    };

    Parameter* write(const std::string& name, AnimatorParameterType type);
    const Parameter* read(const std::string& name, AnimatorParameterType type) const;
    void checkGraph() const;
    int stateIndex(const std::string& name) const;
    void enterDefaultState();
    void enter(int state);
    bool holds(const AnimatorCondition& c) const;
    bool ready(const AnimatorTransition& t) const;
    bool followTransition();
    void pose();
    void restoreLimbs();
    void runIKPass();
    void solveLimb(std::size_t index);

    std::map<std::string, Parameter, std::less<>> values_;
    std::array<Goal, 4> goals_{};
    std::vector<LimbPose> limbPoses_;
    int state_ = -1;
    float stateTime_ = 0.0f;
};

}  // namespace engine
