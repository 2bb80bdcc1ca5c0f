#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// A callback on a state of the animation state machine (engine::Animator) on its object: entering
// the state plays a clip on track 0 of the skeleton on the same object.
class AnimationStateScript : public engine::Component {
public:
    std::string state;  // the state it is attached to

    void checkScene(engine::SceneCheck& check) const override;

protected:
    AnimationStateScript(std::string state, const char* clip, bool loop)
        : state(std::move(state)), clip_(clip), loop_(loop) {}
    void awake() override;

private:
    const char* clip_;
    bool loop_;
};

// "idle", looping.
class IdleScript : public AnimationStateScript {
public:
    explicit IdleScript(std::string state) : AnimationStateScript(std::move(state), "idle", true) {}
};

// "top_attack", once.
class AtkTopScript : public AnimationStateScript {
public:
    explicit AtkTopScript(std::string state) : AnimationStateScript(std::move(state), "top_attack", false) {}
};

// "mid_attack", once.
class AtkMidScript : public AnimationStateScript {
public:
    explicit AtkMidScript(std::string state) : AnimationStateScript(std::move(state), "mid_attack", false) {}
};

// "bot_attack", once.
class AtkBotScript : public AnimationStateScript {
public:
    explicit AtkBotScript(std::string state) : AnimationStateScript(std::move(state), "bot_attack", false) {}
};

}  // namespace game
