/*
 * Runs a looping back-and-forth tween on one local coordinate and keeps its id, through which the
 * bobbing is paused and resumed. It begins either in start or through PlayEffect, depending on
 * autoPlayEffect.
 */
#include "game/gameplay/DownArrowEffect.h"

#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

// Duration given to each tween, whichever axis it moves.
constexpr float kBobSeconds = 0.5f;

}  // namespace

void DownArrowEffect::start() {
    _defaultYPos = transform().localPosition().z;
    if (!autoPlayEffect) return;
    // A string naming none of the three axes starts no tween and leaves tweenId unchanged.
    if (move_position == "y" || move_position == "Y")
        tweenId = engine::Tween::moveLocalY(transform(), positionValue, kBobSeconds).setLoopPingPong().id();
    else if (move_position == "x" || move_position == "X")
        tweenId = engine::Tween::moveLocalX(transform(), positionValue, kBobSeconds).setLoopPingPong().id();
    else if (move_position == "z" || move_position == "Z")
        tweenId = engine::Tween::moveLocalZ(transform(), positionValue, kBobSeconds).setLoopPingPong().id();
}

void DownArrowEffect::PlayEffect() {
    // An arrow set to start by itself ignores this call, so no second tween replaces the stored
    // id.
    if (autoPlayEffect) return;
    tweenId = engine::Tween::moveLocalZ(transform(), positionValue, kBobSeconds).setLoopPingPong().id();
}

void DownArrowEffect::PauseSwayer() { engine::Tween::pause(tweenId); }

void DownArrowEffect::ResumeSwayer() { engine::Tween::resume(tweenId); }

}  // namespace game
