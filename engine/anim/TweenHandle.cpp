/*
 * Each setter looks up the current engine's tween system afresh and forwards the stored id, so a
 * handle owns nothing and may be copied or dropped while its tween runs. Ids start at 1, so a
 * handle holding 0 matches no tween and its setters change nothing. Each returns the same handle,
 * which keeps a chain on one tween.
 */
#include "engine/anim/TweenHandle.h"

namespace engine {
// Without tweens the settings do nothing: the start was already reported.

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto* s = TweenSystem::currentOrNull()) s->setEase(id_, ease);
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto* s = TweenSystem::currentOrNull()) s->setDelay(id_, seconds);
    return *this;
}

TweenHandle& TweenHandle::setLoops(int count, LoopType type) {
    if (auto* s = TweenSystem::currentOrNull()) s->setLoops(id_, count, type);
    return *this;
}

TweenHandle& TweenHandle::setLoopPingPong(int count) { return setLoops(count, LoopType::PingPong); }

TweenHandle& TweenHandle::setRealTime(bool realTime) {
    if (auto* s = TweenSystem::currentOrNull()) s->setRealTime(id_, realTime);
    return *this;
}

TweenHandle& TweenHandle::setOnUpdate(std::function<void(float)> onUpdate) {
    if (auto* s = TweenSystem::currentOrNull()) s->setOnUpdate(id_, std::move(onUpdate));
    return *this;
}

TweenHandle& TweenHandle::setOnComplete(std::function<void()> onComplete) {
    if (auto* s = TweenSystem::currentOrNull()) s->setOnComplete(id_, std::move(onComplete));
    return *this;
}

}  // namespace engine
