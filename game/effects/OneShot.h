#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class Colored;
class ParticleSystem;
}  // namespace engine

namespace game {

// How one part of a pooled effect moves each time the effect plays, starting from the state it was
// built in.
struct Motion {
    engine::GameObject* target = nullptr;
    float rise = 0;  // units (or canvas pixels) upward over riseTime
    float riseTime = 0;
    float scaleFrom = 1, scaleTo = 1;  // of the built scale
    float scaleTime = 0;
    engine::Ease scaleEase = engine::Ease::OutBack;
    float turnFrom = 0, turnTo = 0;  // degrees of z rotation added to the built one
    float turnTime = 0;
    float fadeDelay = 0, fadeTime = 0;  // fadeTime 0: stays opaque
};

// A pooled object that plays once each time its pool hands it out, then goes back to the pool by
// deactivating itself after `lifetime` seconds of scaled time. The activation the pool makes while it
// fills plays nothing. Playing restarts its motions and the particle systems below it.
class OneShot : public engine::Component {
public:
    float lifetime = 1;
    std::vector<Motion> motions;

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    struct Rest {
        engine::Vec3 position, euler, scale;
        engine::Colored* colored;
        engine::Color color;
    };

    void play();
    void replay(const Motion& motion, const Rest& rest);

    bool isFirstEnable_ = true;
    bool playing_ = false;
    float age_ = 0;
    std::vector<Rest> rests_;  // one per motion, taken when created
    std::vector<engine::ParticleSystem*> particles_;
};

}  // namespace game
