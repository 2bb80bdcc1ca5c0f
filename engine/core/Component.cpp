/*
 * Forwards a component's requests to its scene and the runtime's scheduler, naming itself as the
 * owner of each routine and delayed call so that its destructor can cancel them. These methods go
 * through owner_, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() {
    // A component that was never attached has no scheduler to reach.
    if (!owner_) return;
    RoutineScheduler& routines = runtime().routines();
    routines.stopAll(this);
    routines.cancelInvokes(this);
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
Runtime& Component::runtime() const { return owner_->scene().runtime(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the refresh, so the scene finds the new state.
    enabled_ = enabled;
    scene().refreshLifecycle(*this);
}

RoutineHandle Component::startRoutine(Routine routine) { return runtime().routines().start(this, std::move(routine)); }

void Component::stopRoutine(RoutineHandle& handle) {
    runtime().routines().stop(handle);
    handle = {};
}

void Component::stopAllRoutines() { runtime().routines().stopAll(this); }

void Component::invoke(std::function<void()> fn, float delay) { runtime().routines().invoke(this, std::move(fn), delay); }

void Component::cancelInvokes() { runtime().routines().cancelInvokes(this); }

}  // namespace engine
