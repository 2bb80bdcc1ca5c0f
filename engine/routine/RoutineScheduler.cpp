/*
 * Runs coroutines and delayed calls in step with the frame clock. A routine runs inside start() up
 * to its first suspension; suspend() then records what it waits for, and a later pass resumes it.
 * resumeDue() compares against the values last given to setClock(), so the clock has to be set
 * before that pass. A finished routine loses its frame at once, but its state stays in states_
 * until compact() ends a pass, which keeps indices and references valid while routines start and
 * stop one another.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

namespace {
// Sums of many frame deltas land a hair below the exact total.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : states_)
        if (state->root) state->root.destroy();
}

void RoutineScheduler::setClock(uint64_t frame, double scaledTime, double realTime) {
    frame_ = frame;
    scaledNow_ = scaledTime;
    realNow_ = realTime;
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    Routine::Handle root = routine.release();
    if (!root) return {};
    auto owned = std::make_unique<RoutineState>();
    RoutineState& state = *owned;
    state.id = nextId_++;
    state.scheduler = this;
    state.owner = owner;
    state.root = root;
    state.leaf = root;
    // The state lives on the heap, so this pointer survives a reallocation of states_.
    root.promise().state = &state;
    states_.push_back(std::move(owned));
    byId_.emplace(state.id, &state);
    if (owner) owner->routineIds_.push_back(state.id);

    const RoutineHandle handle{state.id};
    // A routine that ends without suspending is already finished after this, and the caller gets
    // an empty handle.
    resume(state);
    return isRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it == byId_.end()) return;
    RoutineState& state = *it->second;
    if (state.running)
        state.cancelled = true;  // stopped from inside itself: its frame goes when it suspends
    else
        finish(state);
}

void RoutineScheduler::stopAll(Component* owner) {
    // A copy, because finish() erases from the owner's list during the loop.
    const std::vector<uint64_t> ids = owner->routineIds_;
    for (uint64_t id : ids) stop(RoutineHandle{id});
}

void RoutineScheduler::invoke(Component* owner, std::function<void()> fn, double delay) {
    invocations_.push_back({owner, std::move(fn), scaledNow_ + std::max(0.0, delay), frame_});
}

void RoutineScheduler::cancelInvokes(Component* owner) {
    // Emptied rather than erased: a callback may cancel while resumeDue() walks this vector by
    // index.
    for (auto& call : invocations_)
        if (call.owner == owner) call.fn = nullptr;
}

void RoutineScheduler::suspend(RoutineState& state, const Wait& wait) {
    state.wait = wait;
    state.queuedFrame = frame_;
    switch (wait.kind) {
        case WaitKind::ScaledSeconds: state.due = scaledNow_ + wait.seconds; break;
        case WaitKind::RealSeconds: state.due = realNow_ + wait.seconds; break;
        default: state.due = 0; break;
    }
}

bool RoutineScheduler::isDue(const RoutineState& state) const {
    if (!state.root || state.running) return false;
    // Every wait lasts at least until the next frame.
    const bool laterFrame = frame_ > state.queuedFrame;
    switch (state.wait.kind) {
        case WaitKind::NextFrame: return laterFrame;
        // With due at 10.5, a clock of 10.4999999999 already counts as arrived instead of costing
        // one more frame.
        case WaitKind::ScaledSeconds: return laterFrame && scaledNow_ + kTimeEpsilon >= state.due;
        case WaitKind::RealSeconds: return laterFrame && realNow_ + kTimeEpsilon >= state.due;
        case WaitKind::Until: return laterFrame && (!state.wait.until || state.wait.until());
        // Left to resumeEndOfFrame(), which makes no frame check, so such a wait can end in the
        // frame it began.
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::resume(RoutineState& state) {
    state.running = true;
    // Cleared before resuming, since the routine's next suspend() fills it again before resume()
    // returns.
    state.wait = {};
    state.leaf.resume();
    state.running = false;
    if (state.root.done()) {
        // Copied out first: finish() destroys the promise that holds it.
        std::exception_ptr error = state.root.promise().error;
        finish(state);
        if (error) std::rethrow_exception(error);
    } else if (state.cancelled) {
        finish(state);
    }
}

void RoutineScheduler::finish(RoutineState& state) {
    // A null root marks a finished routine, which makes a second call harmless.
    if (!state.root) return;
    byId_.erase(state.id);
    if (state.owner) std::erase(state.owner->routineIds_, state.id);
    // Clear first: destroying the frame runs destructors that may stop other routines.
    Routine::Handle root = std::exchange(state.root, {});
    state.leaf = {};
    state.wait = {};
    root.destroy();
}

void RoutineScheduler::resumeDue() {
    // Routines started or invokes queued during this pass wait for a later frame.
    const size_t routineCount = states_.size();
    for (size_t i = 0; i < routineCount; ++i) {
        RoutineState& state = *states_[i];
        if (isDue(state)) resume(state);
    }
    const size_t invokeCount = invocations_.size();
    for (size_t i = 0; i < invokeCount; ++i) {
        Invocation& call = invocations_[i];
        if (call.fn && frame_ > call.queuedFrame && scaledNow_ + kTimeEpsilon >= call.due) {
            // Moved out before the call, because fn may queue another invoke and reallocate the
            // vector, leaving call dangling.
            auto fn = std::exchange(call.fn, nullptr);
            fn();
        }
    }
    std::erase_if(invocations_, [](const Invocation& call) { return !call.fn; });
    compact();
}

void RoutineScheduler::resumeEndOfFrame() {
    // A routine that waits for the end of the frame again during this pass is not revisited until
    // the next one.
    const size_t count = states_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = *states_[i];
        if (state.root && !state.running && state.wait.kind == WaitKind::EndOfFrame) resume(state);
    }
    compact();
}

void RoutineScheduler::compact() {
    std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) { return !s->root && !s->running; });
}

}  // namespace engine
