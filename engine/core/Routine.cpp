/*
 * Turns each co_await in a routine into one call to Engine::suspendCurrent, which gets the
 * coroutine handle, the kind of wait and the value that kind needs: seconds, a condition or
 * another routine's state. Routine itself owns a coroutine frame until release() hands it over,
 * and destroys the one it still holds.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

Routine Routine::promise_type::get_return_object() { return Routine(Handle::from_promise(*this)); }

// The frame held so far is destroyed first. Emptying `o` leaves a single owner, so its destructor
// cannot destroy the same frame again.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

// A routine that was made but never started is simply dropped.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// state_ is never null here: await_ready lets an empty, done or stopped handle pass without
// suspending.
void RoutineHandle::await_suspend(Routine::Handle h) const noexcept {
    Engine::suspendCurrent(h, WaitKind::Routine, 0, {}, state_);
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const noexcept {
    Engine::suspendCurrent(h, WaitKind::NextFrame, 0, {}, nullptr);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Engine::suspendCurrent(h, WaitKind::Seconds, seconds, {}, nullptr);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Engine::suspendCurrent(h, WaitKind::RealSeconds, seconds, {}, nullptr);
}

void WaitUntil::await_suspend(Routine::Handle h) const { Engine::suspendCurrent(h, WaitKind::Until, 0, condition, nullptr); }

void WaitWhile::await_suspend(Routine::Handle h) const { Engine::suspendCurrent(h, WaitKind::While, 0, condition, nullptr); }

void WaitForPhysicsStep::await_suspend(Routine::Handle h) const noexcept {
    Engine::suspendCurrent(h, WaitKind::PhysicsStep, 0, {}, nullptr);
}

}  // namespace engine
