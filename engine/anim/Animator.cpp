/*
 * Runs a state machine that picks which clip a skeleton plays. Once it has states, each update
 * enters the first one or adds the frame's time, then takes at most one ready transition; play()
 * goes to a state directly, without looking at transitions. Both ways end in enter(), which
 * restarts the state's clock, starts the clip and calls the handlers. States are never removed, so
 * an index into them stays good.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

void Animator::addState(std::string name, std::string clip) {
    // A known name only gets its new clip, so indices and the starting state stay as they were;
    // track 0 is not touched until the state is next entered.
    if (const size_t index = indexOf(name); index != kNone)
        states_[index].clip = std::move(clip);
    else
        states_.push_back({std::move(name), std::move(clip)});
}

// The names are looked up when the transition is checked, so it may be added before its states.
void Animator::addTransition(Transition transition) { transitions_.push_back(std::move(transition)); }

void Animator::onStateEnter(std::string state, EnterHandler handler) {
    enterHandlers_.push_back({std::move(state), std::move(handler)});
}

void Animator::resetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

void Animator::setInteger(std::string_view name, int value) {
    if (auto it = values_.find(name); it != values_.end())
        it->second = value;
    else
        values_.emplace(name, value);
}

int Animator::getInteger(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0 : it->second;
}

void Animator::play(std::string_view state) {
    const size_t index = indexOf(state);
    if (index == kNone) {
        runtime().log().warning("animator on \"" + gameObject().name() + "\": no state \"" + std::string(state) + "\"");
        return;
    }
    enter(index);
}

void Animator::onEnable() {
    // The next update enters the first state again; triggers and values keep what they held.
    current_ = kNone;
    stateTime_ = 0;
}

void Animator::update() {
    if (states_.empty()) return;
    if (current_ == kNone)
        enter(0);
    else
        stateTime_ += runtime().deltaTime();
    // Also runs in the update that entered the first state, with stateTime_ at 0, so that state
    // can be left at once.
    auto ready = std::find_if(transitions_.begin(), transitions_.end(),
                              [this](const Transition& t) { return isReady(t); });
    if (ready == transitions_.end()) return;
    // Used up before entering, so that an enter handler can set the same trigger again for a later
    // update.
    if (!ready->trigger.empty()) resetTrigger(ready->trigger);
    enter(indexOf(ready->to));
}

size_t Animator::indexOf(std::string_view state) const {
    auto it = std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.name == state; });
    return it == states_.end() ? kNone : static_cast<size_t>(it - states_.begin());
}

const AnimationClip* Animator::clipOf(const State& state) const {
    const auto* skeleton = gameObject().getComponent<SkeletonAnimation>();
    const SkeletonData* data = skeleton ? skeleton->skeletonData() : nullptr;
    return data ? data->findClip(state.clip) : nullptr;
}

bool Animator::isReady(const Transition& transition) const {
    if (!transition.from.empty() && transition.from != currentState()) return false;
    if (indexOf(transition.to) == kNone) return false;
    if (!transition.trigger.empty() && !triggers_.contains(transition.trigger)) return false;
    // With a 0.5 s clip, 0.48 s in the state is too early and 0.5 s is enough. When no clip is
    // found the length is 0, so the state counts as ended at once.
    if (transition.atEnd) {
        const AnimationClip* clip = clipOf(states_[current_]);
        if (stateTime_ < (clip ? clip->duration : 0)) return false;
    }
    return !transition.when || transition.when(*this);
}

void Animator::enter(size_t index) {
    current_ = index;
    stateTime_ = 0;
    const State state = states_[index];  // the handlers may add states
    // A state without a clip leaves track 0 as it was. An unknown clip is still passed on,
    // unlooped, for setAnimation to report.
    if (auto* skeleton = gameObject().getComponent<SkeletonAnimation>(); skeleton && !state.clip.empty()) {
        const AnimationClip* clip = clipOf(state);
        skeleton->state().setAnimation(0, state.clip, clip && clip->loop);
    }
    // Handlers added by a handler wait for the next entry; each runs from a copy, as it may replace itself.
    const size_t count = enterHandlers_.size();
    // Goes by index, as a handler that adds another may move the vector's storage. A handler that
    // calls play() runs a whole enter() inside this one; the loop then goes on with the handlers
    // of its own state.
    for (size_t i = 0; i < count; ++i)
        if (enterHandlers_[i].state == state.name) {
            const EnterHandler handler = enterHandlers_[i].handler;
            handler(*this);
        }
}

}  // namespace engine
