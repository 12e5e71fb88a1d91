/*
 * Builds the tweens for transforms, alpha and plain numbers, and passes control calls on by id.
 * Each builder fills a TweenSetup with a target, a duration and functions that read the starting
 * value and write the current one, then start hands it to the current TweenSystem. Positions,
 * scales and rotations are tweened as a fraction between two stored ends, while single axes and
 * alpha are tweened as the number itself.
 */
#include "engine/anim/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"

#include <memory>

namespace engine {
TweenHandle Tween::start(TweenSetup setup) {
    TweenSystem* tweens = TweenSystem::current();
    // With no system to run the tween, the caller gets a default handle.
    if (!tweens) return TweenHandle();
    return TweenHandle(tweens->start(std::move(setup)));
}

// A straight-line tween of one vector property of a transform, from wherever it is when it begins.
TweenHandle Tween::vec3(Transform& target, glm::vec3 to, float duration, glm::vec3 (Transform::*get)() const,
                        void (Transform::*set)(glm::vec3)) {
    auto t = refOf(&target);
    // Shared by the two lambdas below: begin stores the starting value in it and set reads it on
    // each step.
    auto from = std::make_shared<glm::vec3>();
    TweenSetup setup;
    setup.target = t;
    setup.duration = duration;
    setup.begin = [t, from, get] {
        *from = ((*t).*get)();
        // The tween's own number is only a fraction here, so it starts from 0 whatever the
        // property holds.
        return 0.0f;
    };
    // From 2 to 10, e 0.25 gives 4. As e is not clamped, an overshooting ease works too: 1.1 gives
    // 10.8.
    setup.set = [t, from, to, set](float e) { ((*t).*set)(*from + (to - *from) * e); };
    return start(std::move(setup));
}

TweenHandle Tween::move(Transform& target, glm::vec3 to, float duration) {
    return vec3(target, to, duration, &Transform::position, &Transform::setPosition);
}

TweenHandle Tween::moveLocal(Transform& target, glm::vec3 to, float duration) {
    return vec3(target, to, duration, &Transform::localPosition, &Transform::setLocalPosition);
}

TweenHandle Tween::moveLocalAxis(Transform& target, int axis, float to, float duration) {
    auto t = refOf(&target);
    TweenSetup setup;
    setup.target = t;
    setup.duration = duration;
    setup.to = to;
    setup.begin = [t, axis] { return t->localPosition()[axis]; };
    // Reads the position afresh and replaces one component, so tweens on the other axes can run at
    // the same time without undoing each other.
    setup.set = [t, axis](float v) {
        glm::vec3 p = t->localPosition();
        p[axis] = v;
        t->setLocalPosition(p);
    };
    return start(std::move(setup));
}

TweenHandle Tween::moveLocalX(Transform& target, float to, float duration) { return moveLocalAxis(target, 0, to, duration); }
TweenHandle Tween::moveLocalY(Transform& target, float to, float duration) { return moveLocalAxis(target, 1, to, duration); }
TweenHandle Tween::moveLocalZ(Transform& target, float to, float duration) { return moveLocalAxis(target, 2, to, duration); }

TweenHandle Tween::rotateLocal(Transform& target, glm::vec3 eulerTo, float duration) {
    auto t = refOf(&target);
    auto from = std::make_shared<glm::quat>();
    // Only the final orientation is kept, not the number of turns: 360 degrees names the same
    // orientation as 0.
    const glm::quat to = Rotation::euler(eulerTo);
    TweenSetup setup;
    setup.target = t;
    setup.duration = duration;
    setup.begin = [t, from] {
        *from = t->localRotation();
        return 0.0f;
    };
    // The unclamped form lets back and elastic eases swing past the target rotation.
    setup.set = [t, from, to](float e) { t->setLocalRotation(Rotation::slerpUnclamped(*from, to, e)); };
    return start(std::move(setup));
}

TweenHandle Tween::scale(Transform& target, glm::vec3 to, float duration) {
    return vec3(target, to, duration, &Transform::localScale, &Transform::setLocalScale);
}

TweenHandle Tween::fade(GameObject& target, float to, float duration) {
    AlphaChannel channel = AlphaChannel::find(target);
    // Stops here so that the error can name the object's path; the overload below knows only the
    // channel.
    if (!channel) {
        logError("Cannot fade {}: it has no canvas group, image or text", target.path());
        return TweenHandle();
    }
    return fade(channel, to, duration);
}

TweenHandle Tween::fade(const AlphaChannel& channel, float to, float duration) {
    if (!channel) {
        logError("Cannot fade: the alpha target is missing");
        return TweenHandle();
    }
    TweenSetup setup;
    setup.target = channel.owner;
    setup.duration = duration;
    setup.to = to;
    // The channel's getter supplies the start, so the fade sets out from the alpha found when the
    // tween begins.
    setup.begin = channel.get;
    setup.set = channel.set;
    return start(std::move(setup));
}

// The starting number is given by the caller, so no begin function is set, and onUpdate receives
// each value directly. The owner is the tween's target.
TweenHandle Tween::value(const Ref<Object>& owner, float from, float to, float duration,
                         std::function<void(float)> onUpdate) {
    TweenSetup setup;
    setup.target = owner;
    setup.duration = duration;
    setup.from = from;
    setup.to = to;
    setup.set = std::move(onUpdate);
    return start(std::move(setup));
}

void Tween::pause(int id) {
    // Control calls do nothing when there is no system, which lets components cancel their tweens
    // during shutdown.
    if (auto* s = TweenSystem::currentOrNull()) s->pause(id);
}
void Tween::resume(int id) {
    if (auto* s = TweenSystem::currentOrNull()) s->resume(id);
}
void Tween::cancel(int id) {
    if (auto* s = TweenSystem::currentOrNull()) s->cancel(id);
}
void Tween::cancelAll(const GameObject& object) {
    if (auto* s = TweenSystem::currentOrNull()) s->cancelAll(object);
}
bool Tween::isTweening(int id) {
    // Without a system the answer is false.
    auto* s = TweenSystem::currentOrNull();
    return s && s->isTweening(id);
}

}  // namespace engine
