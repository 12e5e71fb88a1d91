/*
 * Drives the animation step of a frame from four lists of raw pointers, one per kind of component.
 * Components add themselves while enabled and must remove themselves before they die, since the
 * lists own nothing. Each frame the tweens move first, then the lists are walked in a fixed order,
 * so an animator writes its pose after clips and cut-scenes have written theirs.
 */
#include "engine/anim/AnimationModule.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/anim/CutScene.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

// A duplicate entry would advance its component twice in one frame.
template <class T>
void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Removing an item that is not in the list does nothing.
template <class T>
void removeFrom(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

// A callback may enable or disable other components: walk a copy and skip those no longer running.
template <class T, class F>
void each(const std::vector<T*>& list, const char* what, F&& f) {
    const auto copy = list;
    for (T* item : copy) {
        // The search compares pointers against the live list before the item is dereferenced, so
        // one that was removed and destroyed by an earlier callback is not touched.
        if (!std::count(list.begin(), list.end(), item) || !item->isActiveAndEnabled()) continue;
        Engine::current().guarded(item, what, [&] { f(*item); });
    }
}

}  // namespace

AnimationModule* AnimationModule::find() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->module<AnimationModule>() : nullptr;
}

AnimationModule* AnimationModule::require(const Component& c) {
    AnimationModule* m = find();
    if (!m) logError("{} does not animate: the engine has no animation module", c.describe());
    return m;
}

void AnimationModule::add(ClipAnimation& c) { addOnce(clips_, c); }
void AnimationModule::remove(ClipAnimation& c) { removeFrom(clips_, c); }
void AnimationModule::add(CutScene& c) { addOnce(cutScenes_, c); }
void AnimationModule::remove(CutScene& c) { removeFrom(cutScenes_, c); }
void AnimationModule::add(Animator& a) { addOnce(animators_, a); }
void AnimationModule::remove(Animator& a) { removeFrom(animators_, a); }
void AnimationModule::add(ParticleSystem& p) { addOnce(particles_, p); }
void AnimationModule::remove(ParticleSystem& p) { removeFrom(particles_, p); }

// A component enabled by a callback waits for the next frame if its own list is already being
// walked, but still runs in this one if its list comes later. Tweens alone also receive the
// unscaled time.
void AnimationModule::animate(float dt, float unscaledDt) {
    tweens_.advance(dt, unscaledDt, Engine::current().clock().frameCount);
    each(clips_, "a clip animation", [dt](ClipAnimation& c) { c.advance(dt); });
    each(cutScenes_, "a cut-scene", [dt](CutScene& c) { c.advance(dt); });
    each(animators_, "an animator", [dt](Animator& a) { a.evaluate(dt); });
    each(particles_, "a particle system", [dt](ParticleSystem& p) { p.simulate(dt); });
}

}  // namespace engine
