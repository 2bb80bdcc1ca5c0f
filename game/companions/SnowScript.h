#pragma once

#include "engine/core/Component.h"

namespace game {

// Falling snow: the object drops to local height -880 over speedDrop seconds and its first child
// turns half a turn over speedRotate seconds, both again and again from the start.
class SnowScript : public engine::Component {
public:
    static constexpr float kFallTo = -880;

    int speedDrop = 10;    // seconds for one fall
    int speedRotate = 4;   // seconds for one half turn

    void StartSnowing();

protected:
    void start() override { StartSnowing(); }
};

}  // namespace game
