/*
 * Starts a waiting routine on enable and stops it on disable, so switching off early cancels the
 * signal.
 */
#include "engine/anim/AnimationEvent.h"

namespace engine {

void AnimationEvent::onEnable() { pending_ = startRoutine(fireLater()); }

void AnimationEvent::onDisable() { stopRoutine(pending_); }

Routine AnimationEvent::fireLater() {
    // A zero or negative time skips the wait.
    if (time > 0.0f) co_await WaitForSeconds(time);
    events.invoke();
}

}  // namespace engine
