#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

// What a refused action shows besides its sound: the button the player pressed shakes sideways
// and flashes red for a moment, then rests exactly where and as it was. Nothing when no button is
// being pressed (a refusal of automatic play). Runs in real time, so it also shows while paused.
class RefusalFeedback : public engine::Service {
public:
    explicit RefusalFeedback(engine::Runtime& runtime) : runtime_(runtime) {}

    void show();

    static constexpr float kSeconds = 0.35f;
    static constexpr float kShakePixels = 10;
    static constexpr engine::Color kFlash = engine::Color::rgb(0xff3030);

private:
    struct Running {
        engine::GameObject* object;
        std::weak_ptr<const void> life;
        engine::Image* face;
        engine::Vec3 rest;
        engine::Color colour;
        engine::TweenRef shake, flash;
        bool isRunning() const;
        void restore() const;
    };

    engine::Runtime& runtime_;
    std::vector<Running> running_;
};

}  // namespace game
