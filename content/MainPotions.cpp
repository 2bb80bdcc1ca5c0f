/*
 * Builds the potion and berserker parts of the main scene: buttons on the raid page, offers in the
 * shop, particle streams at the boss, and the rage gauge with its wandering character. The entry
 * point at the end first makes one host object with the three scripts, then passes them to helpers
 * that create the visible objects and store pointers to them in the scripts' fields. Tables of
 * member pointers let one loop fill the numbered fields. Clicks are bound by operation name, so
 * the strings must match the operations exactly. The raid page, the shop content, the page buttons
 * and the raid monster must exist beforehand.
 */
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/battle/Berserker.h"
#include "game/battle/GaugeBerserkereScript.h"
#include "game/battle/PotionShopScript.h"
#include "game/battle/RaidPotionFunctionScript.h"
#include "game/forge/ParticleController.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using engine::Vec2;
using Potions = game::RaidPotionFunctionScript;
using Shop = game::PotionShopScript;

// Sizes the tables below. If it grows without new entries in them, the code still compiles, but
// the missing entries become null member pointers, which the loops must not apply.
constexpr int kPotions = Potions::potionCount;

// The fields the scene fills, by potion number − 1.
engine::Text* Potions::*const kTimeLabelFields[kPotions] = {
    &Potions::txtRemainBuff_potion_01_Time, &Potions::txtRemainBuff_potion_02_Time,
    &Potions::txtRemainBuff_potion_03_Time, &Potions::txtRemainBuff_potion_04_Time};
engine::Text* Potions::*const kCountLabelFields[kPotions] = {
    &Potions::txtRemainBuff_potion_01_EA, &Potions::txtRemainBuff_potion_02_EA, &Potions::txtRemainBuff_potion_03_EA,
    &Potions::txtRemainBuff_potion_04_EA};
GameObject* Potions::*const kMarkerFields[kPotions] = {&Potions::bgPotion_01, &Potions::bgPotion_02,
                                                       &Potions::bgPotion_03, &Potions::bgPotion_04};
// Sized by the list of factors, not by the number of potions: three fields are listed, so the
// fourth potion has no factor to store.
float Potions::*const kFactorFields[potions::kFactors.size()] = {
    &Potions::fPotion_01_Effect, &Potions::fPotion_02_Effect, &Potions::fPotion_03_Effect};
engine::Text* Shop::*const kShopLabelFields[kPotions] = {&Shop::txtPotionPrice1, &Shop::txtPotionPrice2,
                                                         &Shop::txtPotionPrice3, &Shop::txtPotionPrice4};
engine::ParticleSystem* game::ParticleController::*const kParticleFields[kPotions] = {
    &game::ParticleController::ps1, &game::ParticleController::ps2, &game::ParticleController::ps3,
    &game::ParticleController::ps4};

// Uses the page's enum value as its index. Both checks are needed because page() fills skipped
// numbers with null, so an index inside the list can still have no page behind it.
GameObject& pageObject(const game::Func& func, game::Func::PAGE page) {
    const auto index = static_cast<size_t>(page);
    if (index >= func.pages.size() || !func.pages[index]) throw std::logic_error("the main scene lacks a page");
    return func.pages[index]->gameObject();
}

// Pads potion numbers so that 3 becomes "03", the form used in the raid button names and in the
// names of the ClickUsePotion operations.
std::string twoDigits(int n) { return engine::formatNumber(n, "00"); }

// Returns two lines: how long the potion works, then what it does. With three factors, indices 0
// to 2 show their factor and index 3 falls through to the critical text.
std::string effectLine(size_t index) {
    std::ostringstream line;
    line << potions::kBuffTime << potions::kDuration << '\n';
    if (index < potions::kFactors.size())
        line << potions::kFactorEffect << potions::kFactors[index] << potions::kFactorUnit;
    else
        line << potions::kCriticalEffect;
    return line.str();
}

// The four buttons below the raid's play field: each shows its time left over a ring of light while
// it works and the potions held in its corner.
void buildPotionButtons(Builder& b, GameObject& raidPage, Potions& potionScript) {
    for (int i = 0; i < kPotions; ++i) {
        const std::string n = twoDigits(i + 1);
        // The buttons stand in one row: index 0 lies at kFirstButtonX and index 3 lies three steps
        // further along, all at the same height.
        const Vec2 at{potions::kFirstButtonX + potions::kButtonStepX * static_cast<float>(i), potions::kButtonY};
        GameObject& marker =
            b.image("bgPotion_" + n, &raidPage, at, potions::kMarkerSize, "raid/potion_active").gameObject();
        // The ring shares its centre with the button, so it must not catch taps meant for the
        // button.
        marker.getComponent<engine::Image>()->raycastTarget = false;
        marker.setActive(false);
        potionScript.*kMarkerFields[i] = &marker;

        engine::Image& picture = b.image("btnPotion_" + n, &raidPage, at, potions::kButtonSize,
                                         "raid/potion_button_" + std::to_string(i + 1));
        auto& button = picture.gameObject().addComponent<engine::Button>();
        // The potion is used first, so that the refresh and the particles follow the change. For
        // index 0 the operation is ClickUsePotion_01 and the refresh receives 1: potion numbers
        // start at 1, while the tables here start at 0.
        button.onClick.bind({"RaidPotionFunctionScript.ClickUsePotion_" + n, {}});
        button.onClick.bind({"PotionShopScript.RefreshShopPotionUIAfterBuy", {i + 1}});
        button.onClick.bind({"ParticleController.StartParticle", {}});

        // Made without text: the script writes the remaining time through the pointer stored
        // below. The label lies on the button, so its raycast target is switched off to let taps
        // through.
        auto& time = b.text("txtRemainBuff_potion_" + n + "_Time", &picture.gameObject(),
                            {.position = potions::kTimePosition,
                             .size = potions::kTimeSize,
                             .fontSize = potions::kTimeFont,
                             .colour = potions::kTimeColor});
        time.bold = true;
        time.raycastTarget = false;
        potionScript.*kTimeLabelFields[i] = &time;
        auto& count = b.text("txtRemainBuff_potion_" + n + "_EA", &picture.gameObject(),
                             {.position = potions::kCountPosition,
                              .size = potions::kCountSize,
                              .fontSize = potions::kCountFont,
                              .colour = style::kText,
                              .align = engine::HAlign::Right});
        count.bold = true;
        count.raycastTarget = false;
        potionScript.*kCountLabelFields[i] = &count;
    }
}

// The potion offers end the shop: the last viewport of its content, where the raid page's potion
// buttons scroll it when a potion runs out.
void buildPotionOffers(Builder& b, GameObject& shopContent, Shop& shop) {
    // The section's Y is treated as the middle of a viewport, so half the viewport's height is
    // taken off to reach the upper edge. For instance, a section at 3000 with a viewport 1000 high
    // gives a top of 2500. Depths grow downwards and are negated when they become positions.
    const float top = Potions::shopPotionSectionY - shoppage::kViewportSize.y / 2;
    b.text("Potion Section Title", &shopContent,
           {.position = {0, -(top + potions::kSectionTitleDepth)},
            .size = potions::kSectionTitleSize,
            .text = std::string(potions::kSectionTitle),
            .fontSize = fonts::kPageTitle,
            .colour = style::kGold})
        .bold = true;
    for (int i = 0; i < kPotions; ++i) {
        const auto index = static_cast<size_t>(i);
        const std::string n = std::to_string(i + 1);
        // Rows are evenly spaced below the title: the third one, index 2, lies at top +
        // kFirstRowDepth + 2 * kRowStep.
        const float depth = top + potions::kFirstRowDepth + potions::kRowStep * static_cast<float>(i);
        GameObject& row =
            b.panel("Potion Offer " + n, &shopContent, {0, -depth}, potions::kRowSize, potions::kRow).gameObject();
        b.image("Potion Offer Picture " + n, &row, potions::kPicturePosition, potions::kPictureSize, "raid/potion_" + n)
            .raycastTarget = false;
        // The name keeps a tint of the potion's own colour, moved towards white by
        // kNameLightening: 0 would leave the colour unchanged and 1 would make it white.
        b.text(
             "Potion Offer Name " + n, &row,
             {.position = potions::kNamePosition,
              .size = potions::kNameSize,
              .text = std::string(potions::kPotions[index].name),
              .fontSize = fonts::kButton,
              .colour = engine::lerp(potions::kPotions[index].color, engine::Color::white(), potions::kNameLightening),
              .align = engine::HAlign::Left})
            .bold = true;
        b.text("Potion Offer Effect " + n, &row,
               {.position = potions::kEffectPosition,
                .size = potions::kEffectSize,
                .text = effectLine(index),
                .fontSize = fonts::kSmall,
                .colour = colors::kMutedText,
                .align = engine::HAlign::Left});
        // Despite the field's name, this label is laid out with the held-count constants and
        // starts without text. The price itself is the separate text on the buy button below.
        shop.*kShopLabelFields[i] = &b.text("txtPotionPrice" + n, &row,
                                            {.position = potions::kHeldPosition,
                                             .size = potions::kHeldSize,
                                             .fontSize = fonts::kBody,
                                             .colour = style::kText,
                                             .align = engine::HAlign::Left});

        auto& buy =
            b.button("Potion Buy " + n, &row,
                     {.position = potions::kBuyPosition, .size = potions::kBuySize, .colour = potions::kBuyButton});
        // Buying is bound before the refresh so that the label is rewritten after the purchase.
        // Both take the potion number counted from 1, so the first row passes 1.
        buy.onClick.bind({"RaidPotionFunctionScript.BuyPotion", {i + 1}});
        buy.onClick.bind({"PotionShopScript.RefreshShopPotionUIAfterBuy", {i + 1}});
        b.image("Potion Buy Icon " + n, &buy.gameObject(), potions::kBuyIconPosition, potions::kBuyIconSize,
                "ui/icon_gold")
            .raycastTarget = false;
        // Written once while the scene is built, from the price table of the potion script, so
        // 12000 reads "12,000". No pointer to the label is kept here for later updates.
        auto& price = b.text("Potion Buy Price " + n, &buy.gameObject(),
                             {.position = potions::kBuyPricePosition,
                              .size = potions::kBuyPriceSize,
                              .text = engine::formatNumber(Potions::potionPrices[i], "#,###"),
                              .fontSize = fonts::kButton,
                              .colour = style::kGold});
        price.bold = true;
        price.raycastTarget = false;
    }
}

// One stream of motes for each running potion, rising around the boss.
void buildPotionParticles(Builder& b, const game::Func& func) {
    // The root stands at the boss's position as read at build time and has no parent, so switching
    // or fading the boss does not carry over to the particles. The monster pointer must be set by
    // now.
    GameObject& root = b.object("Potion Particles", nullptr, func.mainRaidMonster->transform().position());
    auto& controller = root.addComponent<game::ParticleController>();
    for (int i = 0; i < kPotions; ++i) {
        const std::string n = std::to_string(i + 1);
        auto& ps = b.object("ps" + n, &root, potions::kParticleOffsets[static_cast<size_t>(i)])
                       .addComponent<engine::ParticleSystem>();
        ps.sprite = "raid/potion_particle_" + n;
        // A looping stream has no end of its own: once started it runs until it is stopped, which
        // is why the forge's page button has to stop the particles.
        ps.looping = true;
        ps.emissionRate = potions::kParticleRate;
        ps.lifetime = potions::kParticleLife;
        ps.minSpeed = potions::kParticleSpeedMin;
        ps.maxSpeed = potions::kParticleSpeedMax;
        ps.spreadAngle = potions::kParticleSpread;
        ps.startSize = potions::kParticleSizeFrom;
        ps.endSize = potions::kParticleSizeTo;
        ps.setSortingOrder(potions::kParticleSorting);
        controller.*kParticleFields[i] = &ps;
    }
}

// Makes the berserker's animation data with its two clips. The swing is the stock attack motion
// with a flash appended. The clip name "idle" must stay equal to the starting animation set in
// buildBerserker.
std::shared_ptr<const engine::SkeletonData> berserkerSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>("berserker", "raid/berserker", berserker::kPivot);
    data->addClip(
        {.name = "idle", .duration = berserker::kIdleSeconds, .loop = true, .motion = engine::motion::idle()});
    engine::Motion swing = engine::motion::attack();
    swing.push_back(engine::motion::flash(style::kGlow));
    data->addClip({.name = "hit", .duration = berserker::kHitSeconds, .motion = swing});
    return data;
}

// The rage gauge under the boss line, the fire backdrop behind the boss and the berserker, who
// wanders about the play field with his aim button.
void buildBerserker(Builder& b, GameObject& raidPage, game::GaugeBerserkereScript& gauge) {
    gauge.iBerserkerCount = berserker::kGaugeCount;
    gauge.iBerserkerModeSec = berserker::kModeSeconds;
    b.image("Rage Gauge Back", &raidPage, berserker::kGaugePosition, berserker::kGaugeSize, "raid/rage_gauge_back")
        .raycastTarget = false;
    // Lies exactly over the gauge's back, with the same position and size. The horizontal fill
    // method lets the gauge script uncover it by a fraction of its width through the stored
    // pointer.
    engine::Image& fill =
        b.image("imgFill", &raidPage, berserker::kGaugePosition, berserker::kGaugeSize, "raid/rage_gauge_fill");
    fill.type = engine::Image::Type::Filled;
    fill.setFillMethod(engine::FillMethod::Horizontal);
    fill.raycastTarget = false;
    gauge.imgFill = &fill;
    b.image("Rage Icon", &raidPage, berserker::kIconPosition, berserker::kIconSize, "raid/rage_icon").raycastTarget =
        false;

    // A world sprite without a parent, not part of the raid page, so hiding the page does not hide
    // it. It borrows the forge backdrop's size, so changing that constant resizes the fire too.
    gauge.backFire = &b.sprite("backFire", nullptr, raid::kBackdropPosition, "raid/berserker_fire",
                               forge::kBackdropSize, berserker::kFireSorting)
                          .gameObject();

    // An area of zero size serves as a reference point: the character's position is relative to
    // it, so moving the area shifts the whole berserker.
    GameObject& area = b.rect("Berserker Area", &raidPage, berserker::kAreaPosition, {0, 0});
    GameObject& character = b.rect("berserker", &area, {0, 0}, berserker::kSize);
    auto& skeleton = character.addComponent<engine::SkeletonAnimation>(berserkerSkeleton(), berserker::kSize);
    skeleton.startingAnimation = "idle";
    auto& script = character.addComponent<game::Berserker>();
    script.skelAniBerserker = &skeleton;
    auto& aim = b.image("btnAim", &character, berserker::kAimPosition, berserker::kAimSize, "raid/aim")
                    .gameObject()
                    .addComponent<engine::Button>();
    // Passes the script itself as the target, whereas the other bindings here give only a name.
    // The button is a child of the character that owns the script.
    aim.onClick.bind({"Berserker.ClickAim", {}, &script});
    gauge.berserker = &character;
}

// Entering the raid plays the particles of the running potions and going back to the forge stops
// them; the shop rewrites its potion counts as it opens.
void bindPageButtons(Builder& b) {
    const std::pair<const char*, const char*> bindings[] = {
        {"Page Button Raid", "ParticleController.StartParticle"},
        {"Page Button Forge", "ParticleController.StopParticle"},
        {"Page Button Shop", "ShopScript.RefreshComeInShop"},
    };
    // Adds to the buttons made elsewhere. A missing name stops the build with an exception, and an
    // object found under that name must carry a Button, since the component is used unchecked.
    for (const auto& [button, operation] : bindings)
        required(b, button, "potions").getComponent<engine::Button>()->onClick.bind({operation, {}});
}

}  // namespace

// Run it after the builders that make the raid world, the raid page, the shop content and the page
// buttons, because these are looked up here rather than created.
void buildPotionsAndBerserker(Builder& b, game::Func& func) {
    // Out of the pages, which come and go: the timers and the mode run on whatever page is shown.
    GameObject& host = b.object("Raid Buffs");
    auto& potionScript = host.addComponent<Potions>();
    auto& shop = host.addComponent<Shop>();
    auto& gauge = host.addComponent<game::GaugeBerserkereScript>();

    potionScript.iBuffTime = potions::kBuffTime;
    // The script gets its factors from the same list that effectLine prints, so a changed factor
    // alters the effect and the shop's text together.
    for (size_t i = 0; i < potions::kFactors.size(); ++i) potionScript.*kFactorFields[i] = potions::kFactors[i];
    GameObject& shopContent = required(b, "Shop Content", "potions");
    potionScript.rtContent = shopContent.getComponent<engine::RectTransform>();

    GameObject& raidPage = pageObject(func, game::Func::PAGE::RAID);
    buildPotionButtons(b, raidPage, potionScript);
    buildPotionOffers(b, shopContent, shop);
    buildPotionParticles(b, func);
    buildBerserker(b, raidPage, gauge);
    bindPageButtons(b);
}

}  // namespace content::mainscene
