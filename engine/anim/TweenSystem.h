#pragma once
#include "engine/anim/Easing.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// Restart plays every cycle from the start; PingPong plays each cycle there and back again.
enum class LoopType { Restart, PingPong };
BOOST_DESCRIBE_ENUM(LoopType, Restart, PingPong)

// What a tween drives: a value from `from` to `to`, handed to `set` each frame it runs.
struct TweenSetup {
    // The object the tween acts on; once it is destroyed the tween ends without its completion
    // callback. Empty: the tween depends on nothing.
    Ref<Object> target;
    // Called when the delay has passed, before the first `set`: captures the start pose and
    // returns the start value (the `from` below is used when there is none).
    std::function<float()> begin;
    std::function<void(float)> set;
    float from = 0.0f;
    float to = 1.0f;
    float duration = 1.0f;
};

// The running tweens. A tween starts advancing in the frame after the one it was started in,
// in game time unless it asks for real time, so it stands still while the time scale is 0.
class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The tween system of the current engine; null (and logged) when its module is missing.
    static TweenSystem* current();
    // The same without the log line, for calls that have nothing to do without tweens.
    static TweenSystem* currentOrNull();

    // Returns the new tween's id (ids count up from 1 and are never reused).
    int start(TweenSetup setup);

    void setEase(int id, Ease ease);
    void setDelay(int id, float seconds);
    // count cycles (-1 for ever) of the given kind.
    void setLoops(int id, int count, LoopType type);
    void setRealTime(int id, bool realTime);
    // Gets the value each frame the tween runs, after the tween has applied it.
    void setOnUpdate(int id, std::function<void(float)> onUpdate);
    // Runs once, when the last cycle ends; never for an endless loop, a cancelled tween or a
    // tween whose target was destroyed.
    void setOnComplete(int id, std::function<void()> onComplete);

    void pause(int id);
    void resume(int id);
    void cancel(int id);
    // Cancels every tween acting on the object or on one of its components.
    void cancelAll(const GameObject& object);

    // False once the tween has ended, was cancelled or lost its target.
    bool isTweening(int id) const;

    void advance(float dt, float unscaledDt, std::uint64_t frame);

private:
    struct Entry;
    Entry* find(int id) const;
    void step(Entry& e, float dt);
    void finish(Entry& e);

    std::vector<std::unique_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
