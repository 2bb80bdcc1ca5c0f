#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class RoutineScheduler;

struct RoutineState {
    uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost awaited routine: the one to resume
    Wait wait;
    double due = 0;
    uint64_t queuedFrame = 0;
    bool running = false;
    bool cancelled = false;
};

// Owns the frames of all started routines and resumes them at their point of the frame:
// resumeDue() after the updates, resumeEndOfFrame() after rendering.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void setClock(uint64_t frame, double scaledTime, double realTime);

    RoutineHandle start(Component* owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(Component* owner);
    bool isRunning(RoutineHandle handle) const { return byId_.contains(handle.id); }
    size_t count() const { return byId_.size(); }

    void invoke(Component* owner, std::function<void()> fn, double delay);
    void cancelInvokes(Component* owner);

    void resumeDue();
    void resumeEndOfFrame();

    // Called from the awaitables of a suspending routine.
    void suspend(RoutineState& state, const Wait& wait);

private:
    struct Invocation {
        Component* owner;
        std::function<void()> fn;
        double due;
        uint64_t queuedFrame;
    };

    bool isDue(const RoutineState& state) const;
    void resume(RoutineState& state);
    void finish(RoutineState& state);
    void compact();

    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    double scaledNow_ = 0;
    double realNow_ = 0;
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::unordered_map<uint64_t, RoutineState*> byId_;
    std::vector<Invocation> invocations_;
};

}  // namespace engine
