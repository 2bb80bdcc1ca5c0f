/*
 * Owns coroutine frames and passes control between nested routines. Awaiting a child makes it the
 * leaf and jumps into it; its end makes the parent the leaf again and jumps back. A Wait hands the
 * shared state to the scheduler.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    if (promise.continuation) {
        promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    // With no parent, control returns to whoever resumed the routine.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    // Set before the child runs, because its own waits read it.
    child.promise().state = state;
    child.promise().continuation = parent;
    state->leaf = child;
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void Wait::await_suspend(Routine::Handle routine) const {
    RoutineState* state = routine.promise().state;
    state->scheduler->suspend(*state, *this);
}

}  // namespace engine
