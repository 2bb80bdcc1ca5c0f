#pragma once

#include "game/forge/CoinScript.h"

namespace game {

// A coin a bat drops: it scatters, flies to the medal counter and pays 50 medals there.
class Coin_bat : public FlyingCoin {
public:
    Coin_bat();
};

}  // namespace game
