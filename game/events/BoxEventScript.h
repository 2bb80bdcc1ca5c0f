#pragma once

#include "engine/core/Component.h"

namespace game {

// The box of the box event: it waits until it is tapped, then flies to the centre and offers the
// surprise-box video. While it exists no other box comes.
class BoxEventScript : public engine::Component {
public:
    void ClickBox();
    // At the centre: offers the video and goes.
    void OfferSurpriseBox();

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
};

}  // namespace game
