/*
 * Carries out the shop's purchases for Func: a look at the balance, the charge, the goods, then
 * the success popup. Medal bundles take the short way, one-time goods first pass an ownership
 * test, and packs build on that second path by adding medals and the ad removal. The popup is
 * driven by a single integer code, looked up among the products first and among the owned phrases
 * after that. At the end the methods are registered as named operations.
 */
#include <optional>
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
#include "game/shop/Products.h"
#include "game/shop/ShopScript.h"

namespace game {

namespace {

constexpr std::string_view kPurchaseSuccessPopup = "Popup Purchase Success";
// Shares its numbers with the products' popup codes, so no product may use 5 as its boughtCode;
// the catalogue goes from 4 to 6.
constexpr int kClosePopup = 5;
constexpr int kPackOwned = 108;

struct Phrase {
    int code;
    std::string_view text;
};

// What the success popup says of a product already owned; the rest of its sentence is the popup's
// own text. The phrases of purchases are written from their products.
constexpr Phrase kOwnedPhrases[]{
    {105, "롯뜨를 이미 "},
    {106, "루얀을 이미 "},
    {107, "막쓰를 이미 "},
    {kPackOwned, "해당상품을 이미 "},
};

std::optional<std::string> phraseOf(int code) {
    // Code 0 marks a product without a phrase and is passed over; otherwise a request for 0 would
    // name the snowman.
    for (const shop::Product* product : shop::kProducts)
        if (product->boughtCode != 0 && product->boughtCode == code) return shop::boughtPhrase(*product);
    for (const Phrase& phrase : kOwnedPhrases)
        if (phrase.code == code) return std::string(phrase.text);
    return std::nullopt;
}

void hideBanner(const Func& func) {
    if (auto* ads = func.scene().instance<AdmobManagerSword>()) ads->HideBanner();
}

}  // namespace

void Func::buyMedals(const shop::Product& product) {
    if (data().gem() < product.price) {
        sound().NotEnoughMedalSound();
        return;
    }
    // The price is unsigned, so it is made signed before the minus: 120 becomes -120, while
    // negating it first would wrap around to a huge number.
    GetGem(-static_cast<int32_t>(product.price));
    GetMedal(product.medals);
    BuySuccessPopupOnOff(product.boughtCode);
}

void Func::buyOnce(bool owned, const shop::Product& product, int ownedCode, const std::function<void()>& grant) {
    // Tested before the balance, so an owner with too few gems still gets the owned phrase, and is
    // not charged.
    if (owned) {
        BuySuccessPopupOnOff(ownedCode);
        return;
    }
    if (data().gem() < product.price) {
        sound().NotEnoughMedalSound();
        return;
    }
    GetGem(-static_cast<int32_t>(product.price));
    // Has to precede the popup call, which refreshes the shop's covers: they should find the new
    // ownership already recorded.
    grant();
    BuySuccessPopupOnOff(product.boughtCode);
}

void Func::buyPack(bool owned, const shop::Product& pack, const std::function<void()>& setOwned) {
    // Capturing by reference works because buyOnce runs the grant before it returns and does not
    // keep it. The ad flag is set along with the pack's own, so a later BuyNoAd answers that it is
    // owned.
    buyOnce(owned, pack, kPackOwned, [this, &pack, &setOwned] {
        setOwned();
        data().setIsBuyNoAd(true);
        GetMedal(pack.medals);
        hideBanner(*this);
    });
}

void Func::BuyMedal_10000() { buyMedals(shop::kMedals10000); }
void Func::BuyMedal_55000() { buyMedals(shop::kMedals55000); }
void Func::BuyMedal_125000() { buyMedals(shop::kMedals125000); }
void Func::BuyMedal_270000() { buyMedals(shop::kMedals270000); }

void Func::BuySprit1() {
    // 105 selects this spirit's line in kOwnedPhrases; the other two use 106 and 107.
    buyOnce(data().isBuySpirit_1(), shop::kSpirit1, 105, [this] {
        data().setIsBuySpirit_1(true);
        SpiritRefresh();
    });
}

void Func::BuySprit2() {
    buyOnce(data().isBuySpirit_2(), shop::kSpirit2, 106, [this] {
        data().setIsBuySpirit_2(true);
        SpiritRefresh();
    });
}

void Func::BuySprit3() {
    buyOnce(data().isBuySpirit_3(), shop::kSpirit3, 107, [this] {
        data().setIsBuySpirit_3(true);
        SpiritRefresh();
    });
}

void Func::BuyNoAd() {
    buyOnce(data().isBuyNoAd(), shop::kNoAd, kPackOwned, [this] {
        data().setIsBuyNoAd(true);
        hideBanner(*this);
    });
}

void Func::BuyPackA() {
    buyPack(data().isBuyPackA(), shop::kPackA, [this] { data().setIsBuyPackA(true); });
}

void Func::BuyPackS() {
    buyPack(data().isBuyPackS(), shop::kPackS, [this] { data().setIsBuyPackS(true); });
}

void Func::BuyPackZ() {
    buyPack(data().isBuyPackZ(), shop::kPackZ, [this] { data().setIsBuyPackZ(true); });
}

// Charged even when the snowman is owned already: its cover keeps the button out of reach.
void Func::BuySnowman() {
    if (data().goldMedal_new() < shop::kSnowman.price) {
        sound().NotEnoughMedalSound();
        return;
    }
    GetMedal(-static_cast<int32_t>(shop::kSnowman.price));
    data().setIsBuySnowman(true);
    SpiritRefresh();
    // The snowman has no popup code, so the refresh that comes with the popup is called directly.
    ShopCanBuyListRefresh();
}

void Func::BuySuccessPopupOnOff(int typeNumber) {
    if (currentCamMode == CAMMODE::CAMMOVING) return;
    // Runs before the code is looked at, so closing the popup refreshes the covers too.
    ShopCanBuyListRefresh();
    auto& elements = runtime().service<engine::UiElements>();
    // A purchase is already charged and granted here, so a missing popup element is logged and
    // does not break off the caller.
    try {
        if (typeNumber == kClosePopup) {
            elements.hide(kPurchaseSuccessPopup);
            return;
        }
        if (std::optional<std::string> phrase = phraseOf(typeNumber)) {
            elements.show(kPurchaseSuccessPopup);
            if (txtAmount) txtAmount->setText(std::move(*phrase));
        }
    } catch (const engine::UiElementError& missing) {
        runtime().log().warning(missing.what());
    }
}

void Func::ClickConfirmPurchaseSuccess() { BuySuccessPopupOnOff(kClosePopup); }

void Func::ShopCanBuyListRefresh() {
    if (auto* shop = scene().instance<ShopScript>()) shop->RefreshShopListCanIBuy();
}

void Func::registerShopOperations() {
    auto& ops = runtime().service<engine::Operations>();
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
    // The member pointer is copied into the lambda because the table is local and gone by the time
    // an operation runs.
    for (const auto& [name, operation] : purchases) ops.add(*this, name, [this, op = operation] { (this->*op)(); });
    // Registered apart: it takes an int, while the table holds methods without parameters.
    ops.add<int>(*this, "Func.BuySuccessPopupOnOff", [this](int type) { BuySuccessPopupOnOff(type); });
}

}  // namespace game
