#pragma once

#include "engine/core/Component.h"
#include "engine/input/Gestures.h"

namespace game {

// The scene's one gesture component: it sets up the touch-gesture recogniser and routes taps into
// the forge. Only taps strictly between 20 % and 70 % of the screen height count. Other components
// may subscribe to the gestures beside it.
class TouchManager : public engine::Component {
public:
    bool debug = false;  // taps act only when on
    float minSwipeLength = 50;   // pixels
    float longTapDuration = 0.5f;  // seconds
    bool eightDirections = false;

    void HandleTap(const engine::TapGesture& tap);
    void HandleLongTap(const engine::TapGesture& tap);
    void HandleSwipe(const engine::SwipeGesture& swipe);
    // Called by the spirits' animation events.
    void KoonHit();
    void CreatureHit();
    void CreatureRaidHit();
    // Raid hits that need no tap: the creature's fire and the berserker's aimed shot at a world point.
    void ShotCreature();
    void Shot(engine::Vec3 position);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Signal<const engine::TapGesture&>::Id tapSubscription_ = 0;
    engine::Signal<const engine::TapGesture&>::Id longTapSubscription_ = 0;
    engine::Signal<const engine::SwipeGesture&>::Id swipeSubscription_ = 0;
};

}  // namespace game
