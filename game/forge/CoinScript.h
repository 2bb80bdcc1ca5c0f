#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// How one kind of flying coin flies and what it pays on landing.
struct CoinFlight {
    const char* target;  // name of the HUD element it flies to
    float landingHeight;  // lands once within this height of its target
    bool straightAhead;   // first phase along its own facing rather than scattered
    float scatterXMin, scatterXMax, scatterYMin, scatterYMax;  // scatter velocity
    float firstPhaseMin, firstPhaseMax;  // seconds; where in the range is drawn anew every frame
    int32_t medals;
    bool announces;        // plays the coin-appear sound at launch
    const char* frameTag;  // diagnostic line written every frame, or none
};

// A coin taken from a pool: it scatters (or flies straight ahead) for a moment, then homes in on
// a HUD element with growing speed, turning toward it, and pays when it reaches its height.
class FlyingCoin : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    bool isFirstEnable = true;
    float dis = 0;  // distance to the target at launch
    float speed = 0;
    float waitTime = 0;  // seconds since launch
    engine::GameObject* target = nullptr;
    float randomX = 0, randomY = 0;

protected:
    explicit FlyingCoin(const CoinFlight& flight) : flight_(flight) {}
    void onEnable() override;
    void update() override;

private:
    bool hasTarget() const;
    void land();
    void turnToward(float targetAngle, float fraction);

    const CoinFlight& flight_;
    std::weak_ptr<const void> targetLife_;
};

// The medal of a successful medal roll: pays 1 medal at the medal counter.
class CoinScript : public FlyingCoin {
public:
    CoinScript();
};

// A decoy medal that scatters wider and pays nothing.
class Coin_dump : public FlyingCoin {
public:
    Coin_dump();
};

// Flies to the gem counter; pays 1 medal.
class GemScript : public FlyingCoin {
public:
    GemScript();
};

// Flies straight ahead for 1.5 s, then to the gold icon; pays nothing.
class GoldCoinNew : public FlyingCoin {
public:
    GoldCoinNew();
};

}  // namespace game
