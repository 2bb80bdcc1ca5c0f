#include "game/events/Coin_bat.h"

#include "engine/core/Scene.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/RenderSystem.h"
#include "game/Func.h"

namespace game {

namespace {

// target, landing height, straight ahead, scatter x and y, first phase, medals, announces, frame tag
constexpr CoinFlight kBatCoinFlight{"Image Left Medal Status ( Coin Pool Script )", 0.2f, false, -0.8f, 0.8f, -1, -0.5f,
                                    0.3f, 0.8f, 50, true, nullptr};

}  // namespace

Coin_bat::Coin_bat() : FlyingCoin(kBatCoinFlight) {}

void Func::CoinBatCreatAndMoveToUi() {
    const engine::GameObject* bat = scene().findWithTag("bat");
    if (!poolCoinBat || !bat) return;
    poolCoinBat->next(runtime().service<engine::RenderSystem>().worldPointOf(*bat));
}

}  // namespace game
