#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// The build's settings for a scene: test mode, diagnostic logging, the frame rate, the version label.
class OptionScript : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    // Test mode: the bat, box and candy timers use short intervals.
    bool isTest = false;
    bool useLog = true;
    int targetFrameRate = 60;
    engine::Text* txtVersion = nullptr;

protected:
    void awake() override;
};

}  // namespace game
