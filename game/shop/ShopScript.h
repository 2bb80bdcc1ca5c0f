#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The covers of the shop's one-time products: "owned" once bought, "unavailable" once another
// product of the same group was bought.
class ShopScript : public engine::Component {
public:
    engine::GameObject* BuyCompletePanel_spirit1 = nullptr;
    engine::GameObject* BuyCompletePanel_spirit2 = nullptr;
    engine::GameObject* BuyCompletePanel_spirit3 = nullptr;
    engine::GameObject* BuyCompletePanel_snowman = nullptr;
    engine::GameObject* BuyCompletePanel_noAd = nullptr;
    engine::GameObject* BuyCompletePanel_pack_A = nullptr;
    engine::GameObject* BuyCompletePanel_pack_S = nullptr;
    engine::GameObject* BuyCompletePanel_pack_Z = nullptr;
    engine::GameObject* CantBuyPanel_noAd = nullptr;
    engine::GameObject* CantBuyPanel_pack_A = nullptr;
    engine::GameObject* CantBuyPanel_pack_S = nullptr;
    engine::GameObject* CantBuyPanel_pack_Z = nullptr;

    void RefreshShopListCanIBuy();
    void RefreshComeInShop();

    void checkScene(engine::SceneCheck& check) const override;

protected:
    void awake() override;
    void start() override { RefreshShopListCanIBuy(); }
};

}  // namespace game
