#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// One of spirit 3's arrows: it homes in on the bat, ever faster, and counts as a tap on it when it
// gets there. It goes when the bat goes, and after 10 s at the latest.
class ArrowScript : public engine::Component {
public:
    engine::GameObject* target = nullptr;  // the bat
    float dis = 0;  // world distance to the bat at launch
    float speed = 0;

    void DelayDestroy();

protected:
    void start() override;
    void update() override;

private:
    bool hasTarget() const;

    std::weak_ptr<const void> targetLife_;
};

}  // namespace game
