/*
 * Builds the shop page from a fixed table of sections and offers, together with the popup that
 * confirms a purchase. buildShopOffers walks the table, stacks titles and rows downwards in
 * shopContent, and has offerRow bind each buy button to the operation named in the table. Covers
 * for one-time products start hidden, and their addresses go into the ShopScript component through
 * the table's member pointers, so that component has to exist before the first row is built. The
 * popup's amount text is handed to Func in the same way, as a plain pointer.
 */
#include <string>
#include <string_view>
#include <vector>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/ui/NumberFormat.h"
#include "game/Func.h"
#include "game/shop/Products.h"
#include "game/shop/ShopScript.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using Shop = game::ShopScript;

// One offer: its product, its picture, what it gives besides the medals its product pays, and for
// one-time products its covers.
struct Offer {
    // A reference, so the product must outlive the static table. It also leaves an Offer copyable
    // but not assignable: the vectors can be filled, but not sorted or erased from in place.
    const game::shop::Product& product;
    // Views own no text. They may point at literals or constants, as the table does, but a
    // temporary std::string here would leave them dangling.
    std::string_view picture, operation, gives;
    // A pointer to a member names a field of ShopScript rather than an object, so the table can
    // say where a cover belongs before any shop exists.
    GameObject* Shop::*owned;        // null: can be bought again and again
    GameObject* Shop::*unavailable;  // null: never excluded by another product
};

struct Section {
    std::string_view title;
    std::vector<Offer> offers;
};

// In the order the shop lists them.
const std::vector<Section>& sections() {
    namespace shop = game::shop;
    // Made once, on the first call, and shared by later ones. The order of the entries is the
    // order on the page, and a row's position follows from it, so moving an entry needs no other
    // change.
    static const std::vector<Section> list{
        {shoppage::kMedalsTitle,
         {{shop::kMedals10000, "shop/medal_10000", "Func.BuyMedal_10000", "", nullptr, nullptr},
          {shop::kMedals55000, "shop/medal_55000", "Func.BuyMedal_55000", "", nullptr, nullptr},
          {shop::kMedals125000, "shop/medal_125000", "Func.BuyMedal_125000", "", nullptr, nullptr},
          {shop::kMedals270000, "shop/medal_270000", "Func.BuyMedal_270000", "", nullptr, nullptr}}},
        {shoppage::kSpiritsTitle,
         {{shop::kSpirit1, "shop/spirit_1", "Func.BuySprit1", "메달이 3~5개씩 떨어집니다",
           &Shop::BuyCompletePanel_spirit1, nullptr},
          {shop::kSpirit2, "shop/spirit_2", "Func.BuySprit2", "망치질 힘 2배, 힘을 낼 때 3배",
           &Shop::BuyCompletePanel_spirit2, nullptr},
          {shop::kSpirit3, "shop/spirit_3", "Func.BuySprit3", "박쥐를 쏘아 메달을 떨어뜨립니다",
           &Shop::BuyCompletePanel_spirit3, nullptr}}},
        {shoppage::kSnowmanTitle,
         {{shop::kSnowman, "shop/snowman", "Func.BuySnowman", "대장간에서 메달을 만들어 줍니다",
           &Shop::BuyCompletePanel_snowman, nullptr}}},
        {shoppage::kNoAdTitle,
         {{shop::kNoAd, "shop/no_ad", "Func.BuyNoAd", shoppage::kRemovesAds, &Shop::BuyCompletePanel_noAd,
           &Shop::CantBuyPanel_noAd}}},
        {shoppage::kPacksTitle,
         {{shop::kPackA, "shop/pack_a", "Func.BuyPackA", shoppage::kRemovesAds, &Shop::BuyCompletePanel_pack_A,
           &Shop::CantBuyPanel_pack_A},
          {shop::kPackS, "shop/pack_s", "Func.BuyPackS", shoppage::kRemovesAds, &Shop::BuyCompletePanel_pack_S,
           &Shop::CantBuyPanel_pack_S},
          {shop::kPackZ, "shop/pack_z", "Func.BuyPackZ", shoppage::kRemovesAds, &Shop::BuyCompletePanel_pack_Z,
           &Shop::CantBuyPanel_pack_Z}}},
    };
    return list;
}

// What the row says it gives: its own line, then the medals its product pays.
std::string givesText(const Offer& offer) {
    // Three outcomes: a medal pack has no line of its own and shows just its medals; a product
    // that pays no medals shows just its line; with both, "A" and "B" become "A", a line break,
    // then "+ B".
    const std::string medals = game::shop::medalsText(offer.product);
    if (offer.gives.empty()) return medals;
    if (medals.empty()) return std::string(offer.gives);
    return std::string(offer.gives) + "\r\n+ " + medals;
}

// A cover over a whole row, hidden until the shop's refresh shows it; it takes the row's touches.
GameObject& cover(Builder& b, GameObject& row, const std::string& name, std::string_view text,
                  const std::string& icon) {
    // Child of the row with the row's own size and no offset, so it hides the picture, the texts
    // and the buy button together.
    GameObject& panel = b.panel(name, &row, {0, 0}, shoppage::kRowSize, shoppage::kCover).gameObject();
    b.text(name + " Text", &panel,
           {.position = shoppage::kCoverTextPosition,
            .size = shoppage::kCoverTextSize,
            .text = std::string(text),
            .fontSize = fonts::kPageTitle,
            .colour = style::kText})
        .bold = true;
    b.image(name + " Icon", &panel, shoppage::kCoverIconPosition, shoppage::kCoverIconSize, icon).raycastTarget = false;
    // Switched off on the panel, which takes its text and icon with it. The refresh therefore
    // needs just this one object, the one returned.
    panel.setActive(false);
    return panel;
}

void offerRow(Builder& b, GameObject& content, const Offer& offer, float depth, Shop& shop) {
    // The product's name ends the name of every object in the row, so two products with the same
    // name would give objects that cannot be told apart by name.
    const std::string name(offer.product.name);
    // The currency is what the buyer pays, not what the offer gives. It picks the row and button
    // colours, the icon and the price colour, so these stay in step.
    const bool gems = offer.product.currency == game::shop::Currency::Gem;
    GameObject& row = b.panel("Shop Offer " + name, &content, {0, -depth}, shoppage::kRowSize,
                              gems ? shoppage::kGemRow : colors::kRow)
                          .gameObject();
    b.image("Shop Offer Picture " + name, &row, shoppage::kPicturePosition, shoppage::kPictureSize,
            std::string(offer.picture))
        .raycastTarget = false;
    b.text("Shop Offer Name " + name, &row,
           {.position = shoppage::kNamePosition,
            .size = shoppage::kNameSize,
            .text = name,
            .fontSize = fonts::kButton,
            .colour = style::kGold,
            .align = engine::HAlign::Left})
        .bold = true;
    b.text("Shop Offer Gives " + name, &row,
           {.position = shoppage::kGivesPosition,
            .size = shoppage::kGivesSize,
            .text = givesText(offer),
            .fontSize = fonts::kBody,
            .colour = colors::kMutedText,
            .align = engine::HAlign::Left});
    auto& buy = b.button("Shop Buy " + name, &row,
                         {.position = shoppage::kBuyPosition,
                          .size = shoppage::kBuySize,
                          .colour = gems ? shoppage::kGemButton : shoppage::kMedalButton});
    // The operation is bound as text, so the compiler does not notice a misspelled or renamed one.
    // Its spelling in the table has to stay exactly that of the operation.
    buy.onClick.bind({std::string(offer.operation), {}});
    b.image("Shop Buy Icon " + name, &buy.gameObject(), shoppage::kBuyIconPosition, shoppage::kBuyIconSize,
            gems ? "ui/icon_gem" : "ui/icon_gold")
        .raycastTarget = false;
    auto& price = b.text("Shop Buy Price " + name, &buy.gameObject(),
                         {.position = shoppage::kBuyPricePosition,
                          .size = shoppage::kBuyPriceSize,
                          .text = engine::formatNumber(offer.product.price, "#,###"),
                          .fontSize = fonts::kButton,
                          .colour = gems ? style::kGem : style::kGold});
    price.bold = true;
    price.raycastTarget = false;
    // The cover's address is written into the ShopScript field that the offer names. The null
    // checks are required: medal offers name no field, and applying a null member pointer is
    // undefined behaviour.
    if (offer.owned) shop.*offer.owned = &cover(b, row, "Owned " + name, shoppage::kOwned, "shop/cover_owned");
    if (offer.unavailable)
        shop.*offer.unavailable = &cover(b, row, "Unavailable " + name, shoppage::kUnavailable, "shop/cover_locked");
}

// Names the bought product; its confirm button closes it.
void buildPurchaseSuccess(Builder& b, GameObject& canvas, game::Func& func) {
    GameObject& root = popup(b, canvas, "Popup Purchase Success");
    GameObject& body = popupPanel(b, root, "Purchase Success", popups::kQuestionPosition, shoppage::kSuccessSize,
                                  shoppage::kSuccessTitle, false);
    b.image("Purchase Success Picture", &body, shoppage::kSuccessPicturePosition, shoppage::kSuccessPictureSize,
            "shop/gem_pile")
        .raycastTarget = false;
    // Made without a text. Func receives the pointer below and can fill in the amount when there
    // is a purchase to report.
    auto& amount = b.text("txtAmount", &body,
                          {.position = shoppage::kSuccessAmountPosition,
                           .size = shoppage::kSuccessAmountSize,
                           .fontSize = fonts::kButton,
                           .colour = style::kGold});
    amount.bold = true;
    func.txtAmount = &amount;
    b.text("Purchase Success Rest", &body,
           {.position = shoppage::kSuccessRestPosition,
            .size = shoppage::kSuccessAmountSize,
            .text = std::string(shoppage::kSuccessRest),
            .fontSize = fonts::kButton});
    auto& ok = b.button("Purchase Success Ok", &body,
                        {.position = shoppage::kSuccessConfirmPosition,
                         .size = popups::kConfirmSize,
                         .label = std::string(popups::kOk),
                         .fontSize = fonts::kButton});
    ok.onClick.bind({"Func.ClickConfirmPurchaseSuccess", {}});
    closesOnBack(ok);
}

}  // namespace

// Call it once the scene has its "Page Button Shop": the button is looked up at the end, and if it
// is not there the refresh stays unbound without any error. If it is there, it must carry a
// Button, since the component is used unchecked.
void buildShopOffers(Builder& b, GameObject& canvas, GameObject& shopContent, game::Func& func) {
    auto& shop = b.object("Shop").addComponent<Shop>();
    // Distance from the top of the content down to the next free spot, kept positive and negated
    // for positions. Between sections it marks an edge; inside the row loop it marks the centre of
    // a row.
    float depth = shoppage::kTopPadding;
    for (const Section& section : sections()) {
        b.text("Shop Section " + std::string(section.title), &shopContent,
               {.position = {0, -(depth + shoppage::kSectionTitleHeight / 2)},
                .size = shoppage::kSectionTitleSize,
                .text = std::string(section.title),
                .fontSize = fonts::kPageTitle,
                .colour = style::kGold})
            .bold = true;
        // Past the title, then half a step further to the centre of the first row.
        depth += shoppage::kSectionTitleHeight + shoppage::kRowStep / 2;
        for (const Offer& offer : section.offers) {
            offerRow(b, shopContent, offer, depth, shop);
            depth += shoppage::kRowStep;
        }
        // Back from the centre of a row that does not exist to the lower edge of the last one. A
        // section thus takes its title height plus one step per offer: four steps for the medals,
        // one for the snowman.
        depth -= shoppage::kRowStep / 2;
    }
    buildPurchaseSuccess(b, canvas, func);
    // Entering the shop rebuilds its covers from what is owned.
    if (GameObject* entry = b.scene().find("Page Button Shop"))
        entry->getComponent<engine::Button>()->onClick.bind({"Func.ShopCanBuyListRefresh", {}});
}

}  // namespace content::mainscene
