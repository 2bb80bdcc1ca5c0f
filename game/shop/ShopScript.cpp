/*
 * Keeps the shop's covers in step with the purchases stored in the DataManager. It holds no state
 * of its own: a refresh reads the flags anew and switches the covers to match, so it can be
 * repeated at will. It runs at start, as a named operation and, through the scene's instance
 * lookup, after purchases. Entering the shop refreshes the potion display instead.
 */
#include "game/shop/ShopScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCheck.h"
#include "game/battle/PotionShopScript.h"
#include "game/data/DataManager.h"

namespace game {

namespace {

// Tolerates an unbound cover, so one missing binding does not stop the covers after it from being
// set.
void show(engine::GameObject* cover, bool on) {
    if (cover) cover->setActive(on);
}

}  // namespace

void ShopScript::awake() {
    // Func looks the shop up by this registration; without it, purchases would leave the covers
    // unchanged.
    scene().registerInstance(*this);
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "ShopScript.RefreshShopListCanIBuy", [this] { RefreshShopListCanIBuy(); });
    ops.add(*this, "ShopScript.RefreshComeInShop", [this] { RefreshComeInShop(); });
}

void ShopScript::checkScene(engine::SceneCheck& check) const {
    check.require(*this, "BuyCompletePanel_spirit1", BuyCompletePanel_spirit1);
    check.require(*this, "BuyCompletePanel_spirit2", BuyCompletePanel_spirit2);
    check.require(*this, "BuyCompletePanel_spirit3", BuyCompletePanel_spirit3);
    check.require(*this, "BuyCompletePanel_snowman", BuyCompletePanel_snowman);
    check.require(*this, "BuyCompletePanel_noAd", BuyCompletePanel_noAd);
    check.require(*this, "BuyCompletePanel_pack_A", BuyCompletePanel_pack_A);
    check.require(*this, "BuyCompletePanel_pack_S", BuyCompletePanel_pack_S);
    check.require(*this, "BuyCompletePanel_pack_Z", BuyCompletePanel_pack_Z);
    check.require(*this, "CantBuyPanel_noAd", CantBuyPanel_noAd);
    check.require(*this, "CantBuyPanel_pack_A", CantBuyPanel_pack_A);
    check.require(*this, "CantBuyPanel_pack_S", CantBuyPanel_pack_S);
    check.require(*this, "CantBuyPanel_pack_Z", CantBuyPanel_pack_Z);
}

// The no-ad option and the three packs exclude each other: once one is owned, the others are out.
void ShopScript::RefreshShopListCanIBuy() {
    // Dereferenced without a test, so a DataManager must be registered in the scene before start()
    // makes the first call.
    const DataManager& dm = *scene().instance<DataManager>();
    const bool noAd = dm.isBuyNoAd(), packA = dm.isBuyPackA(), packS = dm.isBuyPackS(), packZ = dm.isBuyPackZ();
    // With nothing owned, all eight covers of this group are off. Buying pack A stores the pack A
    // and no-ad flags, so those two show "owned" while packs S and Z show "unavailable".
    const bool anyOwned = noAd || packA || packS || packZ;
    show(BuyCompletePanel_noAd, anyOwned && noAd);
    show(BuyCompletePanel_pack_A, anyOwned && packA);
    show(BuyCompletePanel_pack_S, anyOwned && packS);
    show(BuyCompletePanel_pack_Z, anyOwned && packZ);
    show(CantBuyPanel_noAd, anyOwned && !noAd);
    show(CantBuyPanel_pack_A, anyOwned && !packA);
    show(CantBuyPanel_pack_S, anyOwned && !packS);
    show(CantBuyPanel_pack_Z, anyOwned && !packZ);
    // The spirits and the snowman exclude nothing, so each has an "owned" cover alone.
    show(BuyCompletePanel_spirit1, dm.isBuySpirit_1());
    show(BuyCompletePanel_spirit2, dm.isBuySpirit_2());
    show(BuyCompletePanel_spirit3, dm.isBuySpirit_3());
    show(BuyCompletePanel_snowman, dm.isBuySnowman());
}

void ShopScript::RefreshComeInShop() {
    if (auto* potions = scene().instance<PotionShopScript>()) potions->PotionUiRefresh();
}

}  // namespace game
