#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// The potion offers of the shop page: each label shows how many of that potion the player holds.
class PotionShopScript : public engine::Component {
public:
    void checkScene(engine::SceneCheck& check) const override;

    engine::Text* txtPotionPrice1 = nullptr;
    engine::Text* txtPotionPrice2 = nullptr;
    engine::Text* txtPotionPrice3 = nullptr;
    engine::Text* txtPotionPrice4 = nullptr;

    void PotionUiRefresh();
    void RefreshShopPotionUIAfterBuy(int potionNum);

protected:
    void awake() override;
    void start() override;
};

}  // namespace game
