#pragma once
#include "engine/anim/Easing.h"
#include "engine/anim/TweenSystem.h"

#include <functional>

namespace engine {

// The id of a started tween with chainable settings:
//   int id = Tween::moveLocalY(t, 2.0f, 0.5f).setLoopPingPong().id();
// Settings apply to the current engine's tween system; on a finished tween they do nothing.
class TweenHandle {
public:
    explicit TweenHandle(int id = 0) : id_(id) {}

    // 0 when the tween could not start.
    int id() const { return id_; }

    TweenHandle& setEase(Ease ease);
    TweenHandle& setDelay(float seconds);
    TweenHandle& setLoops(int count, LoopType type = LoopType::Restart);
    // There and back again, `count` times (-1: for ever).
    TweenHandle& setLoopPingPong(int count = -1);
    // Real time instead of game time: runs on while the game is paused.
    TweenHandle& setRealTime(bool realTime = true);
    // Each frame the tween runs: the value of a value or fade tween, the eased fraction (0 to 1,
    // beyond for overshooting curves) of a movement, rotation or scale tween.
    TweenHandle& setOnUpdate(std::function<void(float)> onUpdate);
    TweenHandle& setOnComplete(std::function<void()> onComplete);

private:
    int id_;
};

}  // namespace engine
