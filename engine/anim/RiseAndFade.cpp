/*
 * Each time the object is enabled, two tweens run side by side: one lifts it, the other waits out
 * the hold and then fades it. When the fade completes the object is deactivated, and onDisable
 * cancels both tweens and puts position and alpha back. The rest position is read once, in awake.
 */
#include "engine/anim/RiseAndFade.h"

#include "engine/anim/AlphaChannel.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/GameObject.h"

namespace engine {

void RiseAndFade::awake() { restPosition_ = transform().localPosition(); }

void RiseAndFade::onEnable() {
    restore();
    Ref<GameObject> self = gameObjectRef();
    // Lasts hold + duration, 1.4 s by default, to end together with the delayed fade.
    moveId_ = Tween::moveLocalY(transform(), restPosition_.y + rise, hold + duration).setEase(Ease::Linear).id();
    fadeId_ = Tween::fade(gameObject(), 0.0f, duration)
                  .setDelay(hold)
                  .setEase(Ease::Linear)
                  .setOnComplete([self] {
                      if (self) self->setActive(false);
                  })
                  .id();
}

void RiseAndFade::onDisable() {
    Tween::cancel(moveId_);
    Tween::cancel(fadeId_);
    restore();
}

// Back where it rests and fully visible, for the next time it is shown.
void RiseAndFade::restore() {
    transform().setLocalPosition(restPosition_);
    if (AlphaChannel alpha = AlphaChannel::find(gameObject())) alpha.set(1.0f);
}

}  // namespace engine
