/*
 * Buys the shop's products through Func and checks the balances, the ownership flags, the covers
 * over the products and the success popup. ShopScene adds the covers and the popup to the common
 * game scene, and rows() holds the price, reward and phrase that the price test runs through. The
 * remaining tests deal with covers, repeated purchases and calls that open no popup. A purchase
 * takes effect within the call, so results are read straight after it, and a new scene is built
 * wherever earlier purchases would get in the way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiElement.h"
#include "game/shop/ShopScript.h"
#include "tests/game/GameTestScene.h"

namespace {

using game::Func;
using game::ShopScript;
using gametest::GameTestScene;

constexpr const char* kPopup = "Popup Purchase Success";

// Made before the scene, which fills them while it is built.
struct ShopSceneParts {
    ShopScript* shop = nullptr;
    engine::GameObject* popup = nullptr;
};

// The game scene with the shop's twelve covers and the purchase success popup with its phrase.
struct ShopScene : ShopSceneParts, GameTestScene {
    // Bases are built in the order they are listed, so the pointers in ShopSceneParts exist before
    // this lambda runs inside GameTestScene's constructor. As members of ShopScene itself they
    // would be set to null after the lambda had filled them.
    ShopScene()
        : GameTestScene([this](engine::Scene& s, GameTestScene& g) {
              shop = &s.createObject("Shop").addComponent<ShopScript>();
              // The covers start hidden, so one that is shown later was switched on by the code
              // under test.
              for (engine::GameObject* ShopScript::*cover : covers()) {
                  shop->*cover = &s.createObject("cover");
                  (shop->*cover)->setActive(false);
              }
              popup = &s.createObject(kPopup);
              popup->addComponent<engine::UiElement>(kPopup);
              g.func->txtAmount = &s.createObject("txtAmount", popup).addComponent<engine::Text>();
              popup->setActive(false);
          }) {}

    // Pointers to members let the scene and the tests go through the covers in a loop. A cover
    // left out of this list gets no object from the scene and is passed over by the test that
    // expects all of them hidden.
    static std::vector<engine::GameObject * ShopScript::*> covers() {
        return {&ShopScript::BuyCompletePanel_spirit1, &ShopScript::BuyCompletePanel_spirit2,
                &ShopScript::BuyCompletePanel_spirit3, &ShopScript::BuyCompletePanel_snowman,
                &ShopScript::BuyCompletePanel_noAd,    &ShopScript::BuyCompletePanel_pack_A,
                &ShopScript::BuyCompletePanel_pack_S,  &ShopScript::BuyCompletePanel_pack_Z,
                &ShopScript::CantBuyPanel_noAd,        &ShopScript::CantBuyPanel_pack_A,
                &ShopScript::CantBuyPanel_pack_S,      &ShopScript::CantBuyPanel_pack_Z};
    }
    bool shown(engine::GameObject* ShopScript::*cover) const { return (shop->*cover)->activeSelf(); }
    // The label keeps its text while the popup is hidden, so a fixed marker is returned in that
    // case instead of an old phrase.
    std::string phrase() const { return popup->activeSelf() ? func->txtAmount->text() : "(no popup)"; }
};

// The price must be at least 1, because the test pays with price - 1 and an unsigned 0 would wrap
// round to the largest value. An empty granted means there is no flag to check, as for the medal
// bundles, which can be bought repeatedly.
struct Row {
    const char* name;
    void (Func::*buy)();
    uint64_t price;
    bool gems;  // else medals
    // Compared with the whole medal balance after the purchase. That holds for the one product
    // paid in medals too: 1,000 - 1,000 leaves 0.
    uint64_t medalsGiven;
    std::function<bool(const game::DataManager&)> granted;  // one-time products: the flag
    const char* phrase;                                     // null: no popup
};

const std::vector<Row>& rows() {
    static const std::vector<Row> list{
        {"BuyMedal_10000", &Func::BuyMedal_10000, 120, true, 10'000, {}, "메달 무더기(메달 10,000개)를"},
        {"BuyMedal_55000", &Func::BuyMedal_55000, 600, true, 55'000, {}, "메달 주머니(메달 55,000개)를"},
        {"BuyMedal_125000", &Func::BuyMedal_125000, 1'100, true, 125'000, {}, "메달 왕 박스(메달 125,000개)를"},
        {"BuyMedal_270000", &Func::BuyMedal_270000, 2'000, true, 270'000, {}, "메달 킹 갓 박스(메달 270,000개)를"},
        {"BuySprit1", &Func::BuySprit1, 550, true, 0, [](const auto& d) { return d.isBuySpirit_1(); },
         "대박의 정령 롯뜨를"},
        {"BuySprit2", &Func::BuySprit2, 550, true, 0, [](const auto& d) { return d.isBuySpirit_2(); },
         "모루의 정령 루얀을"},
        {"BuySprit3", &Func::BuySprit3, 550, true, 0, [](const auto& d) { return d.isBuySpirit_3(); },
         "활의 정령 막쓰를"},
        {"BuyNoAd", &Func::BuyNoAd, 550, true, 0, [](const auto& d) { return d.isBuyNoAd(); },
         "NO-AD(하단 광고제거)를"},
        {"BuyPackA", &Func::BuyPackA, 1'000, true, 55'000,
         [](const auto& d) { return d.isBuyPackA() && d.isBuyNoAd(); },
         "NO-AD 패키지 A(하단 광고제거+메달 55,000개)를"},
        {"BuyPackS", &Func::BuyPackS, 1'500, true, 125'000,
         [](const auto& d) { return d.isBuyPackS() && d.isBuyNoAd(); },
         "NO-AD 패키지 S(하단 광고제거+메달 125,000개)를"},
        {"BuyPackZ", &Func::BuyPackZ, 2'100, true, 270'000,
         [](const auto& d) { return d.isBuyPackZ() && d.isBuyNoAd(); },
         "NO-AD 패키지 Z(하단 광고제거+메달 270,000개)를"},
        {"BuySnowman", &Func::BuySnowman, 1'000, false, 0, [](const auto& d) { return d.isBuySnowman(); }, nullptr},
    };
    return list;
}

TEST(ShopTest, EveryProductIsRefusedOneShortOfItsPriceAndBoughtAtIt) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        for (const bool enough : {false, true}) {
            ShopScene t;
            // BuyMedal_10000 costs 120, so 119 gems must be refused and 120 accepted. Paying the
            // exact price also means that any wrong charge shows up as a balance other than 0.
            const uint64_t balance = enough ? row.price : row.price - 1;
            if (row.gems)
                t.data->setGem(balance);
            else
                t.data->setGoldMedal_new(balance);
            (t.func->*row.buy)();
            if (!enough) {
                // A refusal must leave the balance, the flag and the popup as they were.
                EXPECT_EQ(row.gems ? t.data->gem() : t.data->goldMedal_new(), balance);
                if (row.granted) {
                    EXPECT_FALSE(row.granted(*t.data));
                }
                EXPECT_EQ(t.phrase(), "(no popup)");
                continue;
            }
            EXPECT_EQ(t.data->gem(), 0u);
            EXPECT_EQ(t.data->goldMedal_new(), row.medalsGiven);
            if (row.granted) {
                EXPECT_TRUE(row.granted(*t.data));
            }
            EXPECT_EQ(t.phrase(), row.phrase ? row.phrase : "(no popup)");
        }
    }
}

TEST(ShopTest, APackMarksItselfAndTheNoAdOptionOwnedAndTheOtherPacksUnavailable) {
    using Cover = engine::GameObject* ShopScript::*;
    struct Pack {
        const char* name;
        void (Func::*buy)();
        Cover owned, unavailable;
    };
    const Pack packs[]{
        {"A", &Func::BuyPackA, &ShopScript::BuyCompletePanel_pack_A, &ShopScript::CantBuyPanel_pack_A},
        {"S", &Func::BuyPackS, &ShopScript::BuyCompletePanel_pack_S, &ShopScript::CantBuyPanel_pack_S},
        {"Z", &Func::BuyPackZ, &ShopScript::BuyCompletePanel_pack_Z, &ShopScript::CantBuyPanel_pack_Z},
    };
    for (const Pack& bought : packs) {
        SCOPED_TRACE(bought.name);
        ShopScene t;
        // Enough for the dearest pack, Z at 2,100, so each of the three can be bought.
        t.data->setGem(2'100);
        (t.func->*bought.buy)();
        EXPECT_TRUE(t.shown(&ShopScript::BuyCompletePanel_noAd));
        EXPECT_FALSE(t.shown(&ShopScript::CantBuyPanel_noAd));
        for (const Pack& other : packs) {
            SCOPED_TRACE(other.name);
            // Both loops refer to elements of the same array, so equal addresses mean the same
            // pack.
            const bool same = &other == &bought;
            EXPECT_EQ(t.shown(other.owned), same);
            EXPECT_EQ(t.shown(other.unavailable), !same);
        }
    }
}

TEST(ShopTest, TheNoAdOptionAloneMakesThePacksUnavailable) {
    ShopScene t;
    t.data->setGem(550);
    t.func->BuyNoAd();
    EXPECT_TRUE(t.shown(&ShopScript::BuyCompletePanel_noAd));
    for (auto cover :
         {&ShopScript::CantBuyPanel_pack_A, &ShopScript::CantBuyPanel_pack_S, &ShopScript::CantBuyPanel_pack_Z})
        EXPECT_TRUE(t.shown(cover));
}

TEST(ShopTest, TheNoAdOptionAfterPackAIsAlreadyOwnedAndCostsNothing) {
    ShopScene t;
    t.data->setGem(2'000);
    t.func->BuyPackA();
    // Pack A's popup is closed and given a second to go, so that the phrase read below belongs to
    // the second purchase.
    t.func->ClickConfirmPurchaseSuccess();
    t.seconds(1);
    t.func->BuyNoAd();
    // 2,000 - 1,000 for the pack. Charging for the option as well would leave 450.
    EXPECT_EQ(t.data->gem(), 1'000u);
    EXPECT_EQ(t.phrase(), "해당상품을 이미 ");
}

TEST(ShopTest, ASpiritBoughtTwiceIsChargedOnce) {
    ShopScene t;
    t.data->setGem(1'100);
    t.func->BuySprit2();
    EXPECT_TRUE(t.shown(&ShopScript::BuyCompletePanel_spirit2));
    // The first popup is still open here, and the second call replaces its phrase with the one for
    // a spirit already owned.
    t.func->BuySprit2();
    EXPECT_EQ(t.data->gem(), 550u);
    EXPECT_EQ(t.phrase(), "루얀을 이미 ");
}

TEST(ShopTest, WithNothingOwnedEveryCoverIsHidden) {
    ShopScene t;
    // Switched on by hand first, since the scene starts with them hidden. The refresh has to turn
    // covers off as well as on.
    for (auto cover : ShopScene::covers()) (t.shop->*cover)->setActive(true);
    t.func->ShopCanBuyListRefresh();
    for (auto cover : ShopScene::covers()) EXPECT_FALSE(t.shown(cover));
}

TEST(ShopTest, ACodeWithoutAPhraseShowsNoPopup) {
    ShopScene t;
    for (const int code : {0, 13, 104, 109}) {
        t.func->BuySuccessPopupOnOff(code);
        EXPECT_EQ(t.phrase(), "(no popup)") << code;
    }
}

TEST(ShopTest, APurchaseDuringACameraSlideIsPaidButShowsNoPopup) {
    ShopScene t;
    // Exactly the price of the bundle. The moving camera holds back only the popup, and the medals
    // are credited all the same.
    t.data->setGem(120);
    t.func->currentCamMode = Func::CAMMODE::CAMMOVING;
    t.func->BuyMedal_10000();
    EXPECT_EQ(t.data->goldMedal_new(), 10'000u);
    EXPECT_EQ(t.phrase(), "(no popup)");
}

}  // namespace
