#pragma once
#include "engine/core/Ref.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, While, PhysicsStep, Routine };

// A timed sequence written as a C++20 coroutine: `Routine Blink() { co_await WaitForSeconds{1}; ... }`.
// Start it with Component::startRoutine; it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

// The running routine as the scheduler keeps it.
struct RoutineState {
    Routine::Handle handle{};
    Ref<Component> owner;
    std::uint64_t id = 0;
    WaitKind wait = WaitKind::None;
    double until = 0.0;          // target game or real time
    std::uint64_t sinceFrame = 0;  // the frame in which it suspended
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

// A handle to a started routine: stop it, ask whether it is still running, or co_await it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const { return state_ && !state_->done && !state_->stopped; }
    explicit operator bool() const { return running(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

struct WaitAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct WaitForNextFrame : WaitAwaitable {
    void await_suspend(Routine::Handle h) const noexcept;
};
// Resumes in the first frame at which at least `seconds` of game time have passed; stands still at time scale 0.
struct WaitForSeconds : WaitAwaitable {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept;
};
// The same in real time: runs on while the game is paused.
struct WaitForSecondsRealtime : WaitAwaitable {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept;
};
// GCC 12 copies a closure written inside a co_await expression bit for bit and destroys both
// copies, so `co_await WaitWhile([target] { ... })` releases `target` twice and a later release
// touches freed memory. A condition holding more than plain values (a Ref, a string) is named
// before the wait instead:
//     auto playing = [director] { return director && director->isPlaying(); };
//     co_await WaitWhile(playing);
template <class F>
concept WaitCondition = std::is_invocable_r_v<bool, F&> &&
                        (std::is_lvalue_reference_v<F> || std::is_trivially_copyable_v<std::remove_cvref_t<F>>);

struct WaitUntil : WaitAwaitable {
    std::function<bool()> condition;
    template <WaitCondition F>
    explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
};
struct WaitWhile : WaitAwaitable {
    std::function<bool()> condition;
    template <WaitCondition F>
    explicit WaitWhile(F&& c) : condition(std::forward<F>(c)) {}
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h) const;
};
// Resumes at the next physics step, after the fixed updates.
struct WaitForPhysicsStep : WaitAwaitable {
    void await_suspend(Routine::Handle h) const noexcept;
};

}  // namespace engine
