/*
 * Shows on the shop page how many of each potion the player holds. The counts come from
 * DataManager through RaidPotionFunctionScript::potionsHeld, and nothing is cached here, so a
 * label changes only when a refresh runs. All four are filled at start, and both refreshes are
 * also registered as named operations.
 */
#include "game/battle/PotionShopScript.h"

#include <string>

#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "engine/ui/Text.h"
#include "game/battle/RaidPotionFunctionScript.h"
#include "game/data/DataManager.h"

namespace game {

void PotionShopScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "txtPotionPrice1", txtPotionPrice1);
    check.require(*this, "txtPotionPrice2", txtPotionPrice2);
    check.require(*this, "txtPotionPrice3", txtPotionPrice3);
    check.require(*this, "txtPotionPrice4", txtPotionPrice4);
}

void PotionShopScript::awake() {
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "PotionShopScript.PotionUiRefresh", [this] { PotionUiRefresh(); });
    ops.add<int>(*this, "PotionShopScript.RefreshShopPotionUIAfterBuy",
                 [this](int potionNum) { RefreshShopPotionUIAfterBuy(potionNum); });
}

void PotionShopScript::start() { PotionUiRefresh(); }

void PotionShopScript::PotionUiRefresh() {
    for (int n = 1; n <= RaidPotionFunctionScript::potionCount; ++n) RefreshShopPotionUIAfterBuy(n);
}

void PotionShopScript::RefreshShopPotionUIAfterBuy(int potionNum) {
    engine::Text* const labels[] = {txtPotionPrice1, txtPotionPrice2, txtPotionPrice3, txtPotionPrice4};
    // The label array has exactly four entries, so raising potionCount needs a new label here too.
    if (potionNum < 1 || potionNum > RaidPotionFunctionScript::potionCount) return;
    engine::Text* label = labels[potionNum - 1];
    const DataManager* dm = scene().instance<DataManager>();
    if (!label || !dm) return;
    // With 7 of potion 3 held, the third label reads "< 7 EA >".
    label->setText("< " + std::to_string(RaidPotionFunctionScript::potionsHeld(*dm, potionNum)) + " EA >");
}

}  // namespace game
