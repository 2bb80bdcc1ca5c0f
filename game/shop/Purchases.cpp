/*
 * Carries out the shop's purchases: checks the balance, takes the price, grants the goods and
 * reports the result. Medal bundles can be bought again and go through one helper, while spirits,
 * the no-ad option and packs go through another that first asks whether they are owned. Both
 * helpers end in the success popup, which also refreshes the shop's covers, so what was bought
 * must be stored before it is called. The snowman follows a path of its own, as it is paid in
 * medals.
 */
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/events/AdmobManagerSword.h"
#include "game/shell/SoundManager.h"
#include "game/shop/ShopScript.h"

namespace game {

namespace {

constexpr std::string_view kPurchaseSuccessPopup = "Popup Purchase Success";
// Shares the number range of the phrase codes, so no phrase may use 5.
constexpr int kClosePopup = 5;
// One answer for the no-ad option and the three packs; the spirits have their own codes, 105 to
// 107.
constexpr int kPackOwned = 108;
constexpr uint64_t kOneTimePrice = 550;  // each spirit and the no-ad option
constexpr uint64_t kSnowmanPrice = 1000;

// Codes up to 12 announce a new purchase, those from 105 on say that the product is owned already.
struct Phrase {
    int code;
    std::string_view text;
};

// What the success popup says was bought; the rest of its sentence is the popup's own text.
constexpr Phrase kPhrases[]{
    {1, "메달 무더기(메달 10,000개)를"},
    {2, "메달 주머니(메달 55,000개)를"},
    {3, "메달 왕 박스(메달 125,000개)를"},
    {4, "메달 킹 갓 박스(메달 270,000개)를"},
    {6, "NO-AD(하단 광고제거)를"},
    {7, "NO-AD 패키지 A(하단 광고제거+메달 55,000개)를"},
    {8, "NO-AD 패키지 S(하단 광고제거+메달 125,000개)를"},
    {9, "NO-AD 패키지 Z(하단 광고제거+메달 270,000개)를"},
    {10, "대박의 정령 롯뜨를"},
    {11, "모루의 정령 루얀을"},
    {12, "활의 정령 막쓰를"},
    {105, "롯뜨를 이미 "},
    {106, "루얀을 이미 "},
    {107, "막쓰를 이미 "},
    {108, "해당상품을 이미 "},
};

// A scene without an ad manager has no banner to hide, and the purchase goes on regardless.
void hideBanner(const Func& func) {
    if (auto* ads = func.scene().instance<AdmobManagerSword>()) ads->HideBanner();
}

}  // namespace

void Func::buyMedals(uint64_t price, int32_t medals, int popupCode) {
    if (data().gem() < price) {
        sound().NotEnoughMedalSound();
        return;
    }
    // The price is made signed before it is negated; negating the unsigned value would wrap to a
    // huge number. A price of 600 is passed as -600.
    GetGem(-static_cast<int32_t>(price));
    GetMedal(medals);
    BuySuccessPopupOnOff(popupCode);
}

// Ownership is tested before the balance, so an owner with too few gems still gets the "already
// owned" popup and not the refusal sound. Neither refusal charges anything.
void Func::buyOnce(bool owned, uint64_t price, int boughtCode, int ownedCode, const std::function<void()>& grant) {
    if (owned) {
        BuySuccessPopupOnOff(ownedCode);
        return;
    }
    if (data().gem() < price) {
        sound().NotEnoughMedalSound();
        return;
    }
    GetGem(-static_cast<int32_t>(price));
    // Must run before the popup call, whose cover refresh reads the flags set here.
    grant();
    BuySuccessPopupOnOff(boughtCode);
}

void Func::BuyMedal_10000() { buyMedals(120, 10'000, 1); }
void Func::BuyMedal_55000() { buyMedals(600, 55'000, 2); }
void Func::BuyMedal_125000() { buyMedals(1'100, 125'000, 3); }
void Func::BuyMedal_270000() { buyMedals(2'000, 270'000, 4); }

void Func::BuySprit1() {
    buyOnce(data().isBuySpirit_1(), kOneTimePrice, 10, 105, [this] {
        data().setIsBuySpirit_1(true);
        SpiritRefresh();
    });
}

void Func::BuySprit2() {
    buyOnce(data().isBuySpirit_2(), kOneTimePrice, 11, 106, [this] {
        data().setIsBuySpirit_2(true);
        SpiritRefresh();
    });
}

void Func::BuySprit3() {
    buyOnce(data().isBuySpirit_3(), kOneTimePrice, 12, 107, [this] {
        data().setIsBuySpirit_3(true);
        SpiritRefresh();
    });
}

// The flag is also set by each pack, so after pack A this answers with the owned popup and charges
// nothing.
void Func::BuyNoAd() {
    buyOnce(data().isBuyNoAd(), kOneTimePrice, 6, kPackOwned, [this] {
        data().setIsBuyNoAd(true);
        hideBanner(*this);
    });
}

void Func::BuyPackA() {
    buyOnce(data().isBuyPackA(), 1'000, 7, kPackOwned, [this] {
        data().setIsBuyPackA(true);
        // A pack includes the no-ad option, so both flags are stored: its own for the pack's
        // cover, this one for the option's.
        data().setIsBuyNoAd(true);
        GetMedal(int32_t{55'000});
        hideBanner(*this);
    });
}

void Func::BuyPackS() {
    buyOnce(data().isBuyPackS(), 1'500, 8, kPackOwned, [this] {
        data().setIsBuyPackS(true);
        data().setIsBuyNoAd(true);
        GetMedal(int32_t{125'000});
        hideBanner(*this);
    });
}

void Func::BuyPackZ() {
    buyOnce(data().isBuyPackZ(), 2'100, 9, kPackOwned, [this] {
        data().setIsBuyPackZ(true);
        data().setIsBuyNoAd(true);
        GetMedal(int32_t{270'000});
        hideBanner(*this);
    });
}

// Charged even when the snowman is owned already: its cover keeps the button out of reach.
void Func::BuySnowman() {
    if (data().goldMedal_new() < kSnowmanPrice) {
        sound().NotEnoughMedalSound();
        return;
    }
    // The price comes out of the medals, 1,000 of them, not the gems.
    GetMedal(-static_cast<int32_t>(kSnowmanPrice));
    data().setIsBuySnowman(true);
    SpiritRefresh();
    // This path opens no success popup, so it has to refresh the covers itself.
    ShopCanBuyListRefresh();
}

void Func::BuySuccessPopupOnOff(int typeNumber) {
    // While the camera moves, the call does nothing at all: no popup, no closing and no cover
    // refresh. The helpers call this last, so a purchase made at that time is already charged and
    // granted.
    if (currentCamMode == CAMMODE::CAMMOVING) return;
    // Done ahead of the popup lookup, so the covers are up to date even when the popup turns out
    // to be missing.
    ShopCanBuyListRefresh();
    auto& elements = runtime().service<engine::UiElements>();
    try {
        if (typeNumber == kClosePopup) {
            elements.hide(kPurchaseSuccessPopup);
            return;
        }
        // A code that has no phrase runs through the loop and leaves the popup as it was. Code 2,
        // for example, shows the popup with the 55,000 medal text.
        for (const Phrase& phrase : kPhrases) {
            if (phrase.code != typeNumber) continue;
            elements.show(kPurchaseSuccessPopup);
            if (txtAmount) txtAmount->setText(std::string(phrase.text));
            return;
        }
    } catch (const engine::UiElementError& missing) {
        // The purchase stands at this point; a missing popup costs the player the message and no
        // more.
        runtime().log().warning(missing.what());
    }
}

void Func::ClickConfirmPurchaseSuccess() { BuySuccessPopupOnOff(kClosePopup); }

void Func::ShopCanBuyListRefresh() {
    if (auto* shop = scene().instance<ShopScript>()) shop->RefreshShopListCanIBuy();
}

void Func::registerShopOperations() {
    auto& ops = runtime().service<engine::Operations>();
    // These operations take no argument and so fit one table of member pointers; the popup call
    // takes an int and is added separately below.
    const std::pair<const char*, void (Func::*)()> purchases[]{
        {"Func.BuyMedal_10000", &Func::BuyMedal_10000},
        {"Func.BuyMedal_55000", &Func::BuyMedal_55000},
        {"Func.BuyMedal_125000", &Func::BuyMedal_125000},
        {"Func.BuyMedal_270000", &Func::BuyMedal_270000},
        {"Func.BuySprit1", &Func::BuySprit1},
        {"Func.BuySprit2", &Func::BuySprit2},
        {"Func.BuySprit3", &Func::BuySprit3},
        {"Func.BuyNoAd", &Func::BuyNoAd},
        {"Func.BuyPackA", &Func::BuyPackA},
        {"Func.BuyPackS", &Func::BuyPackS},
        {"Func.BuyPackZ", &Func::BuyPackZ},
        {"Func.BuySnowman", &Func::BuySnowman},
        {"Func.ClickConfirmPurchaseSuccess", &Func::ClickConfirmPurchaseSuccess},
        {"Func.ShopCanBuyListRefresh", &Func::ShopCanBuyListRefresh},
    };
    // The member pointer is captured by value because the table is a local that is gone when the
    // operations run.
    for (const auto& [name, operation] : purchases) ops.add(*this, name, [this, operation] { (this->*operation)(); });
    ops.add<int>(*this, "Func.BuySuccessPopupOnOff", [this](int type) { BuySuccessPopupOnOff(type); });
}

}  // namespace game
