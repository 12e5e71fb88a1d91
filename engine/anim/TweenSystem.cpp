/*
 * Keeps the list of tweens and, on each advance, turns the time each one has run into an eased
 * value for its setter and callbacks. The position is worked out from the total elapsed time
 * rather than added up from steps, so a long frame can pass several cycles and still land
 * correctly. Ending or cancelling a tween only marks its entry done; the entry is erased after the
 * walk in advance, so callbacks may end any tween, their own included. Entries step in start
 * order, which callers can rely on within a frame.
 */
#include "engine/anim/TweenSystem.h"

#include "engine/anim/AnimationModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Frame times are sums of 1/60; a tween due to end "now" must not miss by a rounding error.
constexpr double kTimeEpsilon = 1e-6;

// A component stands for the object it sits on. Null passes through both casts as null, so in
// cancelAll an empty target matches no object.
GameObject* objectOf(Object* o) {
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return dynamic_cast<GameObject*>(o);
}

}  // namespace

struct TweenSystem::Entry {
    int id = 0;
    TweenSetup setup;
    // Whether a target was given at the start; tells a tween that lost its target from one that
    // never had any.
    bool hasTarget = false;
    Ease ease = Easing::defaultEase;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool paused = false;
    bool begun = false;
    bool done = false;
    // Total time run, delay included.
    double elapsed = 0.0;
    std::uint64_t startFrame = 0;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::currentOrNull() {
    Engine* engine = Engine::currentOrNull();
    auto* module = engine ? engine->module<AnimationModule>() : nullptr;
    return module ? &module->tweens() : nullptr;
}

TweenSystem* TweenSystem::current() {
    TweenSystem* tweens = currentOrNull();
    if (!tweens) logError("Tweens need the animation module, which this engine does not have");
    return tweens;
}

int TweenSystem::start(TweenSetup setup) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    // Must be read before the next line moves the setup away.
    e->hasTarget = static_cast<bool>(setup.target);
    e->setup = std::move(setup);
    Engine* engine = Engine::currentOrNull();
    e->startFrame = engine ? engine->clock().frameCount : 0;
    entries_.push_back(std::move(e));
    return entries_.back()->id;
}

// Entries marked done stay in the list until advance erases them, so they are skipped here and
// count as gone at once.
TweenSystem::Entry* TweenSystem::find(int id) const {
    for (const auto& e : entries_)
        if (e->id == id && !e->done) return e.get();
    return nullptr;
}

void TweenSystem::setEase(int id, Ease ease) {
    if (Entry* e = find(id)) e->ease = ease;
}
void TweenSystem::setDelay(int id, float seconds) {
    if (Entry* e = find(id)) e->delay = std::max(0.0f, seconds);
}
void TweenSystem::setLoops(int id, int count, LoopType type) {
    if (Entry* e = find(id)) {
        // Any negative count means endless and is stored as -1; 0 is raised to one cycle.
        e->loops = count < 0 ? -1 : std::max(1, count);
        e->loopType = type;
    }
}
void TweenSystem::setRealTime(int id, bool realTime) {
    if (Entry* e = find(id)) e->realTime = realTime;
}
void TweenSystem::setOnUpdate(int id, std::function<void(float)> onUpdate) {
    if (Entry* e = find(id)) e->onUpdate = std::move(onUpdate);
}
void TweenSystem::setOnComplete(int id, std::function<void()> onComplete) {
    if (Entry* e = find(id)) e->onComplete = std::move(onComplete);
}
void TweenSystem::pause(int id) {
    if (Entry* e = find(id)) e->paused = true;
}
void TweenSystem::resume(int id) {
    if (Entry* e = find(id)) e->paused = false;
}
void TweenSystem::cancel(int id) {
    // Only marked, because advance may be walking the list right now.
    if (Entry* e = find(id)) e->done = true;
}

void TweenSystem::cancelAll(const GameObject& object) {
    for (auto& e : entries_)
        if (objectOf(e->setup.target.get()) == &object) e->done = true;
}

bool TweenSystem::isTweening(int id) const { return find(id) != nullptr; }

void TweenSystem::advance(float dt, float unscaledDt, std::uint64_t frame) {
    // Callbacks may start or cancel tweens: walk by index and keep each entry alive by pointer.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        // A tween started by a callback lands at the end of this same walk; the frame check holds
        // it back until a later frame.
        if (e->done || e->paused || e->startFrame == frame) continue;
        if (e->hasTarget && !e->setup.target) {
            e->done = true;
            continue;
        }
        step(*e, e->realTime ? unscaledDt : dt);
    }
    std::erase_if(entries_, [](const auto& e) { return e->done; });
}

void TweenSystem::step(Entry& e, float dt) {
    e.elapsed += dt;
    const double active = e.elapsed - e.delay;
    // Still waiting out the delay. The tolerance lets a delay of 0.5 s end on a frame whose sum
    // came to 0.4999999.
    if (active + kTimeEpsilon < 0.0) return;
    auto* owner = dynamic_cast<Component*>(e.setup.target.get());
    // Runs once, not per cycle: every later cycle starts from the value captured here.
    if (!e.begun) {
        e.begun = true;
        if (e.setup.begin) Engine::current().guarded(owner, "a tween's start", [&] { e.setup.from = e.setup.begin(); });
    }
    const bool pingPong = e.loopType == LoopType::PingPong;
    // The floor keeps a zero or negative duration from dividing by zero; such a tween, unless
    // endless, ends as soon as time passes its delay.
    const double duration = std::max(1e-6, static_cast<double>(e.setup.duration));
    // A leg is one pass in one direction, so 3 ping-pong cycles make 6 legs and 3 restart cycles
    // make 3.
    const double legs = e.loops < 0 ? -1.0 : e.loops * (pingPong ? 2.0 : 1.0);
    const double position = std::max(0.0, active) / duration;
    float t = 1.0f;
    bool finished = false;
    if (legs > 0 && position + kTimeEpsilon >= legs) {
        finished = true;
        // However far the frame overshot, the last value is exact: a ping-pong ends back at its
        // start, a restart at its goal.
        t = pingPong ? 0.0f : 1.0f;
    } else {
        // With a duration of 0.5 s and 0.6 s active, the position is 1.2: leg 1, fraction 0.2.
        // Restart gives t = 0.2; ping-pong runs odd legs backwards and gives 0.8. The tolerance
        // can round the leg up past the position, hence the clamp of the fraction at 0.
        const double leg = std::floor(position + kTimeEpsilon);
        const float frac = static_cast<float>(std::max(0.0, position - leg));
        const bool backwards = pingPong && static_cast<long long>(leg) % 2 == 1;
        t = backwards ? 1.0f - frac : frac;
    }
    const float value = e.setup.from + (e.setup.to - e.setup.from) * Easing::apply(e.ease, t);
    Engine::current().guarded(owner, "a tween", [&] {
        if (e.setup.set) e.setup.set(value);
        if (e.onUpdate) e.onUpdate(value);
    });
    // A callback may have cancelled the tween in its last frame: then it does not complete.
    if (finished && !e.done) finish(e);
}

void TweenSystem::finish(Entry& e) {
    // Marked before the callback runs, so inside it isTweening already answers false for this
    // tween.
    e.done = true;
    if (!e.onComplete) return;
    auto onComplete = std::move(e.onComplete);
    Engine::current().guarded(dynamic_cast<Component*>(e.setup.target.get()), "a tween's completion", onComplete);
}

}  // namespace engine
