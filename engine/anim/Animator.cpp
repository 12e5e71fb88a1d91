/*
 * Plays a state graph over named clips and then bends limbs towards IK goals. Game code writes
 * typed parameters; each evaluation advances the current state's time, samples its clip, follows
 * at most one transition whose conditions hold, lets components set goals in their IK callback,
 * and solves the limbs last. The limb rotations from before the solve are saved and put back at
 * the start of the next evaluation, so IK does not build up from frame to frame. The animation
 * module calls evaluate while the component is enabled.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationModule.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const char* typeName(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Frame times are sums of 1/60; an exit time due "now" must not miss by a rounding error.
constexpr float kTimeEpsilon = 1e-5f;

// The enum value is used directly as the slot in the goal array, so a new goal needs a slot there.
std::size_t goalIndex(AvatarIKGoal g) { return static_cast<std::size_t>(g); }

}  // namespace

// ---------------------------------------------------------------- parameters

Animator::Parameter* Animator::write(const std::string& name, AnimatorParameterType type) {
    // A name not seen before is created with the setter's type. From then on the type is fixed: a
    // setter of another type gets a warning and null, and its value is dropped.
    auto it = values_.find(name);
    if (it == values_.end()) {
        Parameter p;
        p.type = type;
        return &values_.emplace(name, p).first->second;
    }
    if (it->second.type != type) {
        logWarning("{}: parameter \"{}\" is a {}, not a {}", describe(), name, typeName(it->second.type), typeName(type));
        return nullptr;
    }
    return &it->second;
}

// Unlike write, this creates nothing and logs nothing: a missing name or a different type gives
// null, which the getters turn into 0 or false.
const Animator::Parameter* Animator::read(const std::string& name, AnimatorParameterType type) const {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

void Animator::setFloat(const std::string& name, float value) {
    if (Parameter* p = write(name, AnimatorParameterType::Float)) p->number = value;
}
float Animator::getFloat(const std::string& name) const {
    const Parameter* p = read(name, AnimatorParameterType::Float);
    return p ? p->number : 0.0f;
}
void Animator::setInteger(const std::string& name, int value) {
    if (Parameter* p = write(name, AnimatorParameterType::Int)) p->integer = value;
}
int Animator::getInteger(const std::string& name) const {
    const Parameter* p = read(name, AnimatorParameterType::Int);
    return p ? p->integer : 0;
}
void Animator::setBool(const std::string& name, bool value) {
    if (Parameter* p = write(name, AnimatorParameterType::Bool)) p->flag = value;
}
bool Animator::getBool(const std::string& name) const {
    const Parameter* p = read(name, AnimatorParameterType::Bool);
    return p && p->flag;
}
// The flag stays set until a transition that names it is followed or resetTrigger clears it, so a
// trigger set before its transition is possible is not lost.
void Animator::setTrigger(const std::string& name) {
    if (Parameter* p = write(name, AnimatorParameterType::Trigger)) p->flag = true;
}
void Animator::resetTrigger(const std::string& name) {
    if (Parameter* p = write(name, AnimatorParameterType::Trigger)) p->flag = false;
}
bool Animator::isTriggerSet(const std::string& name) const {
    const Parameter* p = read(name, AnimatorParameterType::Trigger);
    return p && p->flag;
}
bool Animator::hasParameter(const std::string& name) const { return values_.count(name) > 0; }

// ---------------------------------------------------------------- IK goals

void Animator::setIKPosition(AvatarIKGoal goal, glm::vec3 position) { goals_[goalIndex(goal)].position = position; }
void Animator::setIKRotation(AvatarIKGoal goal, glm::quat rotation) { goals_[goalIndex(goal)].rotation = rotation; }
// Weights are held to 0..1, so 1.5 is stored as 1. The blends in solveLimb rely on this to stay
// between the animated pose and the goal.
void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    goals_[goalIndex(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[goalIndex(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
glm::vec3 Animator::getIKPosition(AvatarIKGoal goal) const { return goals_[goalIndex(goal)].position; }
glm::quat Animator::getIKRotation(AvatarIKGoal goal) const { return goals_[goalIndex(goal)].rotation; }
float Animator::getIKPositionWeight(AvatarIKGoal goal) const { return goals_[goalIndex(goal)].positionWeight; }
float Animator::getIKRotationWeight(AvatarIKGoal goal) const { return goals_[goalIndex(goal)].rotationWeight; }

// ---------------------------------------------------------------- lifecycle

void Animator::awake() {
    // One declared number fills all three fields, and the type decides which of them is used: 2.6
    // becomes number 2.6, integer 3 and flag true. A value set under the same name before awake is
    // overwritten.
    for (const auto& declared : parameters) {
        Parameter p;
        p.type = declared.type;
        p.number = declared.value;
        p.integer = static_cast<int>(std::lround(declared.value));
        p.flag = declared.value != 0.0f;
        values_[declared.name] = p;
    }
    checkGraph();
    enterDefaultState();
}

// Without a module, enabling logs an error and the animator is not evaluated; disabling then stays
// silent, as there is nothing to leave.
void Animator::onEnable() {
    if (auto* m = AnimationModule::require(*this)) m->add(*this);
}

void Animator::onDisable() {
    if (auto* m = AnimationModule::find()) m->remove(*this);
}

// Names that lead nowhere are content mistakes: say so once, and leave those parts out.
void Animator::checkGraph() const {
    if (!defaultState.empty() && stateIndex(defaultState) < 0)
        logError("{}: default state \"{}\" does not exist", describe(), defaultState);
    // A state with no clip name is allowed; it holds no pose of its own. Likewise a transition
    // with an empty start is valid and means any state.
    for (const auto& s : states)
        if (!s.clip.empty() && std::none_of(clips.begin(), clips.end(), [&](const auto& c) { return c.name == s.clip; }))
            logError("{}: state \"{}\" plays clip \"{}\", which it does not have", describe(), s.name, s.clip);
    for (const auto& t : transitions) {
        if (!t.from.empty() && stateIndex(t.from) < 0)
            logError("{}: a transition starts from unknown state \"{}\"", describe(), t.from);
        if (stateIndex(t.to) < 0) logError("{}: a transition goes to unknown state \"{}\"", describe(), t.to);
    }
}

// ---------------------------------------------------------------- the state graph

int Animator::stateIndex(const std::string& name) const {
    // The first state wins when two share a name; -1 means no such state, and callers test for it.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    if (state_ < 0 || state_ >= static_cast<int>(states.size())) return none;
    return states[state_].name;
}

// An empty or unknown default falls back to the first state, since max(0, -1) is 0. With no states
// at all nothing is entered.
void Animator::enterDefaultState() {
    if (!states.empty()) enter(defaultState.empty() ? 0 : std::max(0, stateIndex(defaultState)));
}

void Animator::enter(int state) {
    state_ = state;
    stateTime_ = 0.0f;
}

// A condition on an unknown parameter fails, even IfNot. Integers are converted to float for the
// comparisons, and Equals is exact, without tolerance.
bool Animator::holds(const AnimatorCondition& c) const {
    auto it = values_.find(c.parameter);
    if (it == values_.end()) return false;
    const Parameter& p = it->second;
    const float number = p.type == AnimatorParameterType::Int ? static_cast<float>(p.integer) : p.number;
    switch (c.mode) {
    case ConditionMode::If: return p.flag;
    case ConditionMode::IfNot: return !p.flag;
    case ConditionMode::Greater: return number > c.threshold;
    case ConditionMode::Less: return number < c.threshold;
    case ConditionMode::Equals: return number == c.threshold;
    case ConditionMode::NotEqual: return number != c.threshold;
    }
    return false;
}

bool Animator::ready(const AnimatorTransition& t) const {
    const int target = stateIndex(t.to);
    if (target < 0) return false;
    // A transition from any state does not re-enter the state it leads to, which would otherwise
    // restart it every frame while its conditions hold. A transition that names its start may lead
    // back to the same state.
    if (t.from.empty() ? target == state_ : stateIndex(t.from) != state_) return false;
    if (t.hasExitTime) {
        const AnimatorState& s = states[state_];
        auto clip = std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c.name == s.clip; });
        // Exit time is a fraction of the clip's length: 0.9 of a 2 second clip is due at 1.8
        // seconds of state time. Without a clip, or with one of zero length, the length counts as
        // 1 second.
        const float length = clip != clips.end() && clip->length() > 0.0f ? clip->length() : 1.0f;
        if (stateTime_ + kTimeEpsilon < t.exitTime * length) return false;
    }
    // An empty condition list passes, so such a transition fires as soon as it is otherwise ready.
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return holds(c); });
}

// List order is priority: the first ready transition is taken and the rest wait for the next
// evaluation. It needs a valid current state, because ready indexes the state list with it.
bool Animator::followTransition() {
    for (const auto& t : transitions) {
        if (!ready(t)) continue;
        // Only the triggers named by the transition taken are used up; others stay set for later.
        for (const auto& c : t.conditions) {
            auto it = values_.find(c.parameter);
            if (it != values_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.flag = false;
        }
        enter(stateIndex(t.to));
        return true;
    }
    return false;
}

// A state without a clip, or with one that is not in the list, leaves the transforms as they are.
void Animator::pose() {
    const AnimatorState& s = states[state_];
    if (s.clip.empty()) return;
    for (const auto& c : clips) {
        if (c.name != s.clip) continue;
        c.sample(stateTime_, transform());
        return;
    }
}

// ---------------------------------------------------------------- evaluation and IK

void Animator::evaluate(float dt) {
    // This has to come before sampling: a bone that the clip does not move would otherwise keep
    // last frame's IK rotation and be bent again on top of it.
    restoreLimbs();
    // The state list may have shrunk since the last frame, so an index past its end is dropped and
    // the default state entered instead.
    if (state_ >= static_cast<int>(states.size())) state_ = -1;
    if (state_ < 0) enterDefaultState();
    if (state_ >= 0) {
        // Speed scales the state's own clock: a step of 0.02 at speed 2 adds 0.04. Exit times are
        // measured on this clock too.
        stateTime_ += dt * states[state_].speed;
        // The state being left shows its last pose; the new one starts from its beginning.
        pose();
        if (followTransition()) pose();
    }
    // The callbacks run on the finished pose and before the solve, so goals set in them apply in
    // the same frame.
    runIKPass();
    for (std::size_t i = 0; i < limbs.size(); ++i) solveLimb(i);
}

void Animator::restoreLimbs() {
    // Limbs are matched to their saved rotations by index, and a bone that no longer exists is
    // skipped. Clearing the mark keeps a limb that is not solved this time from being reset again
    // next frame.
    for (std::size_t i = 0; i < limbPoses_.size() && i < limbs.size(); ++i) {
        LimbPose& saved = limbPoses_[i];
        if (!saved.saved) continue;
        const IKLimb& limb = limbs[i];
        const Ref<Transform>* bones[] = {&limb.upper, &limb.lower, &limb.end};
        for (std::size_t b = 0; b < 3; ++b)
            if (Transform* t = bones[b]->get()) t->setLocalRotation(saved.rotations[b]);
        saved.saved = false;
    }
}

void Animator::runIKPass() {
    // By index, without copying the list every frame: one added during the pass waits for the
    // next, and none leaves before the end of the frame.
    const auto& components = gameObject().components();
    for (std::size_t i = 0, n = components.size(); i < n && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        Engine::current().guarded(c, "onAnimatorIK", [&] { c->onAnimatorIK(0); });
    }
}

void Animator::solveLimb(std::size_t index) {
    const IKLimb& limb = limbs[index];
    const Goal& goal = goals_[goalIndex(limb.goal)];
    // With both weights at zero the limb keeps its animated pose and nothing is saved for it.
    if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) return;
    if (!limb.upper || !limb.lower || !limb.end) return;
    if (limbPoses_.size() < limbs.size()) limbPoses_.resize(limbs.size());
    LimbPose& saved = limbPoses_[index];
    // Saved after the clip has posed the bones and before the solver turns them, so restoring
    // brings back the animated rotations.
    saved.rotations = {limb.upper->localRotation(), limb.lower->localRotation(), limb.end->localRotation()};
    saved.saved = true;
    if (goal.positionWeight > 0.0f) {
        const glm::vec3 from = limb.end->position();
        // The target itself is blended, not the resulting angles: an end bone at x = 1 with its
        // goal at x = 3 and weight 0.25 reaches for x = 1.5.
        TwoBoneIK::solve(*limb.upper, *limb.lower, *limb.end, from + (goal.position - from) * goal.positionWeight);
    }
    // The end bone is turned last, because turning its parents in the position solve would carry
    // its world rotation away from the goal.
    if (goal.rotationWeight > 0.0f)
        limb.end->setRotation(Rotation::slerp(limb.end->rotation(), goal.rotation, goal.rotationWeight));
}

}  // namespace engine
