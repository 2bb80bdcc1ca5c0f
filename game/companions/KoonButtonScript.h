#pragma once

#include "engine/core/Component.h"

namespace game {

// The forge's button that asks whether spirit 4 should hammer.
class KoonButtonScript : public engine::Component {
public:
    void ClickBtnKoon();

protected:
    void awake() override;
};

}  // namespace game
