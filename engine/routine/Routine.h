#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace engine {

struct RoutineState;

// A timed routine written as a C++20 coroutine: `co_await waitSeconds(1)`, `co_await nextFrame()`,
// `co_await otherRoutine()`. A routine does nothing until a component starts it; the scheduler then
// owns its frame. Pass parameters by value: a reference parameter would dangle after the first wait.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;          // set when started or awaited
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one, which continues when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until };

struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

inline Wait nextFrame() { return {WaitKind::NextFrame}; }
inline Wait endOfFrame() { return {WaitKind::EndOfFrame}; }
// Scaled time: stands still at time scale 0 and stretches in slow motion.
inline Wait waitSeconds(double seconds) { return {WaitKind::ScaledSeconds, seconds}; }
inline Wait waitRealtime(double seconds) { return {WaitKind::RealSeconds, seconds}; }
// Checked once a frame with the other routines.
inline Wait waitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition)}; }

// A value that arrives later (an HTTP answer, an ad event): the producer calls set(); a routine
// `co_await`s it and resumes on the scheduler's next tick after it is set, never inside set().
template <class T>
class AsyncResult {
    // Declared before the awaiter that names it: clang 14 does not look ahead from a member class.
    struct State {
        std::optional<T> value;
    };

public:
    AsyncResult() : state_(std::make_shared<State>()) {}

    void set(T value) {
        state_->value = std::move(value);
    }
    bool done() const { return state_->value.has_value(); }
    const T& value() const { return *state_->value; }

    struct Awaiter {
        std::shared_ptr<const typename AsyncResult::State> state;
        bool await_ready() const noexcept { return state->value.has_value(); }
        void await_suspend(Routine::Handle routine) const {
            waitUntil([s = state] { return s->value.has_value(); }).await_suspend(routine);
        }
        const T& await_resume() const { return *state->value; }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<State> state_;
};

// Identifies a started routine; empty when the start ran the routine to its end at once.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
