/*
 * Plays a panel's intro and outro as a pair of tweens of equal length, one for scale and an
 * optional one for opacity. The scale tween leads: its id answers isPlaying and its completion
 * ends the outro. Starting either animation, or disabling the panel, first cancels what is
 * running, and a cancelled outro does not call its onDone. Both animations measure from the scale
 * captured in awake, which therefore has to run first.
 */
#include "engine/anim/UIAnimation.h"

#include "engine/anim/AlphaChannel.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"

namespace engine {

// Taken once, before any intro shrinks the panel, so an interrupted animation cannot become the
// new full size.
void UIAnimation::awake() { restScale_ = transform().localScale(); }

void UIAnimation::onEnable() { playIntro(); }

void UIAnimation::onDisable() { stopTweens(); }

bool UIAnimation::isPlaying() const { return Tween::isTweening(scaleTween_); }

// Leaves scale and opacity where they stand; the caller sets what comes next. Id 0 belongs to no
// tween, so isPlaying turns false.
void UIAnimation::stopTweens() {
    Tween::cancel(scaleTween_);
    Tween::cancel(fadeTween_);
    scaleTween_ = 0;
    fadeTween_ = 0;
}

// With fading switched off this gives an empty channel, so callers need just one test for both
// cases.
AlphaChannel UIAnimation::alpha() const { return fade ? AlphaChannel::find(gameObject()) : AlphaChannel(); }

void UIAnimation::playIntro() {
    stopTweens();
    AlphaChannel channel = alpha();
    if (!TweenSystem::current()) {
        // Nothing can animate: show the panel as it ends up.
        transform().setLocalScale(restScale_);
        if (channel) channel.set(1.0f);
        return;
    }
    // The first frame already shows the start of the intro, not the panel at full size.
    transform().setLocalScale(restScale_ * introFromScale);
    if (channel) {
        channel.set(0.0f);
        // Started first, the fade is applied before the scale ends in the same frame.
        fadeTween_ = Tween::fade(channel, 1.0f, introDuration).setEase(Ease::Linear).setRealTime(useRealTime).id();
    }
    scaleTween_ = Tween::scale(transform(), restScale_, introDuration).setEase(introEase).setRealTime(useRealTime).id();
}

void UIAnimation::playOutro() { playOutroThen(nullptr); }

void UIAnimation::playOutroThen(std::function<void()> onDone) {
    stopTweens();
    // Ends within this call, so onDone runs before playOutroThen returns. The active check comes
    // first, so an inactive panel logs nothing about a missing module.
    if (!gameObject().activeInHierarchy() || !TweenSystem::current()) {
        outroEnded(onDone);
        return;
    }
    // Started before the scale tween, so the opacity has reached 0 by the time that tween's
    // completion reports the end.
    if (AlphaChannel channel = alpha())
        fadeTween_ = Tween::fade(channel, 0.0f, outroDuration).setEase(Ease::Linear).setRealTime(useRealTime).id();
    auto self = refOf(this);
    scaleTween_ = Tween::scale(transform(), restScale_ * outroToScale, outroDuration)
                      .setEase(outroEase)
                      .setRealTime(useRealTime)
                      .setOnComplete([self, onDone] { self->outroEnded(onDone); })
                      .id();
}

void UIAnimation::outroEnded(const std::function<void()>& onDone) {
    // The scale tween is already marked done here, so the cancelling in onDisable does not cut
    // this sequence short.
    if (deactivateOnOutro) gameObject().setActive(false);
    if (onDone) onDone();
    onOutroComplete.invoke();
}

}  // namespace engine
