#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimationClip;

// A small state machine over named states, driven by triggers and bool and int parameters.
// Entering a state plays its clip on track 0 of the skeleton on the same object, looping as the
// clip's own flag says, then calls the state's enter handlers. Transitions are checked on every
// update; the first that is ready, in the order they were added, is taken.
class Animator : public Component {
public:
    using EnterHandler = std::function<void(Animator&)>;

    struct Transition {
        std::string from;     // empty: from any state, the target itself included
        std::string to;
        std::string trigger;  // when named: needed, and used up by taking the transition
        bool atEnd = false;   // only once the state's clip has played to its end
        std::function<bool(const Animator&)> when;  // further conditions on the parameters
    };

    // The first state added is where the machine starts. A state without a clip plays nothing.
    void addState(std::string name, std::string clip = {});
    void addTransition(Transition transition);
    void onStateEnter(std::string state, EnterHandler handler);

    // A trigger stays set until a transition uses it up or it is reset.
    void setTrigger(std::string_view name) { triggers_.emplace(name); }
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value) { setInteger(name, value ? 1 : 0); }
    bool getBool(std::string_view name) const { return getInteger(name) != 0; }
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;  // 0 when never set

    // Empty until the first update after the object becomes active enters the first state.
    std::string_view currentState() const { return current_ == kNone ? std::string_view{} : states_[current_].name; }
    float stateTime() const { return stateTime_; }  // scaled seconds since the state was entered
    // Enters the state at once; an unknown name is reported and ignored.
    void play(std::string_view state);
    bool hasState(std::string_view state) const { return indexOf(state) != kNone; }

protected:
    void onEnable() override;
    void update() override;

private:
    struct State {
        std::string name;
        std::string clip;
    };
    struct EnterSubscription {
        std::string state;
        EnterHandler handler;
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);

    size_t indexOf(std::string_view state) const;
    const AnimationClip* clipOf(const State& state) const;
    bool isReady(const Transition& transition) const;
    void enter(size_t index);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<EnterSubscription> enterHandlers_;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, int, std::less<>> values_;
    size_t current_ = kNone;
    float stateTime_ = 0;
};

}  // namespace engine
