/*
 * Plays the banner once per activation: a routine waits, then starts a move and a fade together,
 * and the end of the move deactivates the object. That leads to onDisable, which stops the routine
 * and the tweens and restores the start position, while onEnable restores full opacity.
 */
#include "game/scenery/MoveWithTween.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace game {
namespace {

constexpr float kShowSeconds = 1.5f;
constexpr float kFlySeconds = 1.2f;
// The fade outlasts the flight by 0.3 s, so the banner is switched off before it is fully
// transparent.
constexpr float kFadeSeconds = 1.5f;

}  // namespace

void MoveWithTween::onEnable() {
    if (auto group = getComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
    flight_ = startRoutine(flyAway());
}

engine::Routine MoveWithTween::flyAway() {
    co_await engine::WaitForSeconds(kShowSeconds);
    if (!endObjTransform) {
        engine::logError("MoveWithTween at {}: no end mark, the banner stays where it is", describe());
        co_return;
    }
    const glm::vec3 end = endObjTransform->transform().position();
    // The completion holds a reference it can test, since the component may be gone when the tween
    // ends.
    engine::Ref<MoveWithTween> self(std::static_pointer_cast<MoveWithTween>(shared_from_this()));
    engine::Tween::move(transform(), end, kFlySeconds).setOnComplete([self] {
        if (self) self->DestroyIT();
    });
    engine::Tween::fade(gameObject(), 0.0f, kFadeSeconds);
}

void MoveWithTween::DestroyIT() { gameObject().setActive(false); }

void MoveWithTween::onDisable() {
    stopRoutine(flight_);
    // A fade still running would dim the next showing.
    engine::Tween::cancelAll(gameObject());
    if (initialTransform) transform().setPosition(initialTransform->transform().position());
}

}  // namespace game
