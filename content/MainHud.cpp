/*
 * Builds the standing parts of the main screen: the forge page, the raid page, the balance
 * counters and the page bar. Each builder creates its objects through the Builder and stores
 * pointers to the changing ones in UiManagerScript or Func, so those scripts can reach them
 * without searching by name. Two small helpers, for gauges and for counters, are shared between
 * the uses. The page bar works on its own after building: a component on each button reads the
 * page list in Func on every update and marks the page that is visible.
 */
#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "content/Prefabs.h"
#include "engine/core/SceneCheck.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/shell/KeyboardScript.h"
#include "game/shell/UiManagerScript.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using engine::Vec2;

// A gauge: a rounded dark trough with a flat fill and a centred label over both.
struct Gauge {
    // Both pointers refer to components owned by their scene objects; the struct only carries them
    // from gauge() to the builder that stores them.
    engine::Image* fill;
    engine::Text* label;
};

// The trough, the fill and the label share one centre and are created in that order, which puts
// the label on top. The label takes the trough's size, not the fill's, so its text has the whole
// bar to fit in. The trough gets no name of its own from the caller: it is fillName plus " Back".
Gauge gauge(Builder& b, GameObject& parent, const std::string& fillName, const std::string& labelName, Vec2 position,
            Vec2 size, Vec2 fillSize, engine::Color fillColor) {
    b.panel(fillName + " Back", &parent, position, size, colors::kBarBack, size.y / 2);
    auto& fill = b.panel(fillName, &parent, position, fillSize, fillColor, 0);
    // Horizontal filling lets the bar empty along its width while the object keeps its size and
    // position, so the fill stays lined up with the trough.
    fill.type = engine::Image::Type::Filled;
    fill.setFillMethod(engine::FillMethod::Horizontal);
    fill.raycastTarget = false;
    auto& label = b.text(labelName, &parent,
                         {.position = position, .size = size, .fontSize = fonts::kBarText, .bestFit = true});
    label.bold = true;
    return {&fill, &label};
}

// A balance counter of the HUD strip: a dark pill with its icon and amount.
engine::Text& counter(Builder& b, GameObject& canvas, const std::string& name, Vec2 position, const std::string& iconName,
                      const std::string& icon, const std::string& amountName, engine::Color color) {
    // Icon and amount hang from this pill, so their positions are relative to it. buildCounters
    // also relies on the amount text being a direct child of the pill.
    auto& back = rimmedPanel(b, name, &canvas, position, counters::kCounterSize, colors::kCounterBack, colors::kCounterEdge,
                             counters::kCounterSize.y / 2);
    b.image(iconName, &back.gameObject(), counters::kCounterIconPosition, counters::kCounterIconSize, icon);
    auto& amount = b.text(amountName, &back.gameObject(),
                          {.position = counters::kCounterTextPosition,
                           .size = counters::kCounterTextSize,
                           .text = "0",
                           .fontSize = fonts::kCounter,
                           .colour = color,
                           .align = engine::HAlign::Right,
                           .bestFit = true});
    amount.bold = true;
    return amount;
}

void buildCounters(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    b.panel("Top Strip", &canvas, counters::kStripPosition, counters::kStripSize, colors::kHudStrip, 0).raycastTarget = false;
    hud.txtMedalAmount = &counter(b, canvas, "Image Left Medal Status ( Coin Pool Script )", counters::kMedalCounterPosition,
                                  "icon_gold", "ui/icon_gold", "txtMedalAmount", style::kGold);
    hud.txtGemAmount = &counter(b, canvas, "Image Left Medal Status(Gem Pool Script )", counters::kGemCounterPosition,
                                "icon_gem", "ui/icon_gem", "txtGemAmount", style::kGem);
    // The text's parent is the medal counter's pill, so the counter must already be built and its
    // pointer stored when this line runs.
    func.topMedalUi = &b.object("topMedalUi", hud.txtMedalAmount->gameObject().parent(), counters::kSparkleAnchorPosition);
    // The zero size makes these two plain anchor points: they mark a place on the canvas and show
    // nothing themselves.
    func.displayPos = &b.rect("displayPos", &canvas, counters::kMedalDisplayPosition, {0, 0});
    func.displayPosGem = &b.rect("displayPosGem", &canvas, counters::kGemDisplayPosition, {0, 0});

    // The numbers take their places in the same pixels as their anchors, on a canvas of their own
    // that draws over every page: a purchase's "-N" shows where the spending happens.
    GameObject& changes = b.canvas("Balance Change Canvas", counters::kChangeNumberSorting);
    // The colour is part of the prefab, so gains and losses each need a pool of their own. Once
    // all kMedalNumbers objects are in use, the next number takes over the oldest one, so a quick
    // run of changes still shows its latest amounts.
    auto changePool = [&](const char* name, engine::Color colour) {
        return &b.object(name, &changes)
                    .addComponent<engine::ObjectPool>(prefabs::balanceChange(colour), pools::kMedalNumbers,
                                                      engine::PoolFullPolicy::ReuseOldest);
    };
    func.poolMedalPlus = changePool("poolMedalPlus", colors::kMedalPlus);
    func.poolMedalMinus = changePool("poolMedalMinus", colors::kMedalMinus);
    func.poolCoinGetUi = &pool(b, "poolCoinGetUi", prefabs::medalSparkle(), pools::kSparkles);
}

// Marks the page-bar button of the page now shown: a gold rim and label. A switch shows exactly one
// of the switched pages, so the shown page is the one to mark.
class PageBarMark : public engine::Component {
public:
    // Index into Func::pages, the same number that the button passes to Func.ChangePage.
    int page = 0;
    GameObject* rim = nullptr;
    engine::Text* label = nullptr;

    // Reports an unset reference when the scene is checked, since update() just returns on one and
    // the mark would silently never change.
    void checkScene(engine::SceneCheck& check) const override {
        check.require(*this, "rim", rim);
        check.require(*this, "label", label);
    }

protected:
    void update() override {
        const auto* func = scene().instance<game::Func>();
        if (!func || !rim || !label) return;
        // The cast lets one comparison cover both ends of the range: a page of -1 becomes the
        // largest size_t and fails index < size(). An index out of range, an empty slot and a
        // hidden page all count as not shown.
        const auto index = static_cast<size_t>(page);
        const bool shown = index < func->pages.size() && func->pages[index] && func->pages[index]->isVisible();
        // The rim is a child object, while this component sits on the button itself, so switching
        // the rim off does not stop these updates.
        rim->setActive(shown);
        label->setColor(shown ? style::kGold : style::kText);
        label->bold = shown;
    }
};

void buildPageBar(Builder& b, GameObject& canvas) {
    b.panel("Page Bar", &canvas, pagebar::kPosition, pagebar::kSize, colors::kPageBar, 0);
    auto& keyboard = b.object("Keyboard").addComponent<game::KeyboardScript>();
    for (size_t i = 0; i < pagebar::kEntries.size(); ++i) {
        const pagebar::Entry& entry = pagebar::kEntries[i];
        const bool raid = entry.page == static_cast<int>(game::Func::PAGE::RAID);
        // Buttons are spaced evenly from kFirstX. With a first x of -400 and a step of 200, for
        // example, the third button (i = 2) would stand at 0. They are children of the canvas and
        // not of the bar panel, hence the bar's own y.
        const Vec2 at{pagebar::kFirstX + pagebar::kStepX * static_cast<float>(i), pagebar::kPosition.y};
        auto& button = b.button(std::string(entry.name), &canvas,
                                {.position = at,
                                 .size = pagebar::kButtonSize,
                                 .colour = raid ? colors::kPageButtonRaid : colors::kPageButton});
        GameObject& o = button.gameObject();
        b.image(std::string(entry.name) + " Icon", &o, pagebar::kIconPosition, pagebar::kIconSize,
               std::string(entry.icon))
            .raycastTarget = false;
        auto& label = b.text(std::string(entry.name) + " Text", &o,
                             {.position = pagebar::kLabelPosition,
                              .size = pagebar::kLabelSize,
                              .text = std::string(entry.label),
                              .fontSize = fonts::kPageLabel});
        // Created for every entry, shown page or not; PageBarMark switches it on or off from its
        // first update.
        auto& rim = b.panel(std::string(entry.name) + " Mark", &o, pagebar::kMarkPosition, pagebar::kMarkSize,
                            style::kGold, pagebar::kMarkSize.y / 2);
        rim.raycastTarget = false;
        auto& mark = o.addComponent<PageBarMark>();
        mark.page = entry.page;
        mark.rim = &rim.gameObject();
        mark.label = &label;
        button.onClick.bind({"Func.ChangePage", {entry.page}});
        // Added in the order of kEntries, so the keyboard's list follows the bar from its first
        // entry to its last.
        keyboard.pageButtons.push_back(&button);
        // Entries with this flag get a second call on the same click, carrying the same page
        // number as ChangePage.
        if (entry.redrawsOnOpen)
            button.onClick.bind({"UiManagerScript.PageLoadUiRefresh", {entry.page}});
    }
}

void buildForgePage(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    GameObject& forgePage = page(b, canvas, func, static_cast<int>(game::Func::PAGE::REINFORCE), "Page Forge");
    auto& name = b.text("txtSwordLvAndName", &forgePage,
                        {.position = forgepage::kSwordNamePosition,
                         .size = forgepage::kSwordNameSize,
                         .fontSize = fonts::kSwordName,
                         .colour = style::kGold,
                         .growsTaller = false});
    name.bold = true;
    name.shadow = engine::TextShadow{{0, 3}, style::kGlow.withAlpha(0.45f)};
    hud.txtSwordLvAndName = &name;

    b.panel("Power Panel", &forgePage, forgepage::kPowerPanelPosition, forgepage::kPowerPanelSize, colors::kPowerBack)
        .raycastTarget = false;
    // Addresses of the hud's own pointer fields, so the loop can fill them. Both arrays go by the
    // same index and must stay in the same order: i = 1 creates txtAutoHammeringPower at
    // kPowerLineY[1] and stores it in the field of that name. The loop length comes from
    // kPowerLineY, so that table may not have more entries than these arrays; with fewer, the last
    // fields would be left unset.
    engine::Text** lines[] = {&hud.txtManualHammeringPower, &hud.txtAutoHammeringPower, &hud.txtAttackDamage};
    const char* names[] = {"txtManualHammeringPower", "txtAutoHammeringPower", "txtAttackDamage"};
    for (size_t i = 0; i < forgepage::kPowerLineY.size(); ++i)
        *lines[i] = &b.text(names[i], &forgePage,
                            {.position = {0, forgepage::kPowerLineY[i]},
                             .size = forgepage::kPowerLineSize,
                             .fontSize = fonts::kPowerLine,
                             .growsTaller = false});

    const Gauge remain = gauge(b, forgePage, "imgRemainHammeringFill", "txtHammeringStatus", forgepage::kBarPosition,
                               forgepage::kBarSize, forgepage::kBarFillSize, colors::kHammeringFill);
    hud.imgRemainHammeringFill = remain.fill;
    hud.txtHammeringStatus = remain.label;
    b.image("Hammering Icon", &forgePage, forgepage::kBarIconPosition, forgepage::kBarIconSize, "forge/hammer")
        .raycastTarget = false;

    // Below the play field: the auto-hammering switch with its interval.
    auto& toggle = b.button(
        "btnAutoHammering", &forgePage,
        {.position = forgepage::kAutoButtonPosition, .size = forgepage::kAutoButtonSize, .colour = style::kButtonDark});
    toggle.onClick.bind({"Func.AutoHammeringToggle", {}});
    GameObject& t = toggle.gameObject();
    hud.imgBtnAutoHammering = &b.image("imgBtnAutoHammering", &t, forgepage::kAutoIconPosition,
                                       forgepage::kAutoIconSize, "ui/icon_auto");
    hud.imgBtnAutoHammering->raycastTarget = false;
    // Entry 0 is the picture for on and entry 1 the plain one, which is also the picture the icon
    // is created with above. Keep the order when changing a picture.
    hud.listBtnAuto = {"ui/icon_auto_on", "ui/icon_auto"};
    b.text("Auto Label", &t,
           {.position = forgepage::kAutoLabelPosition,
            .size = forgepage::kAutoTextSize,
            .text = "자동 망치질",
            .fontSize = fonts::kBody})
        .bold = true;
    // Created without text, as the interval is not known here; the stored pointer is how it gets
    // filled in.
    hud.txtAutoSecTerm = &b.text("txtAutoSecTerm", &t,
                                 {.position = forgepage::kAutoTermPosition,
                                  .size = forgepage::kAutoTextSize,
                                  .fontSize = fonts::kSmall,
                                  .colour = style::kGold});
}

void buildRaidPage(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    GameObject& raidPage = page(b, canvas, func, static_cast<int>(game::Func::PAGE::RAID), "Page Raid");
    b.panel("Raid Panel", &raidPage, raidpage::kPanelPosition, raidpage::kPanelSize, colors::kRaidPanel)
        .raycastTarget = false;
    auto& name = b.text("txtMonsterName", &raidPage,
                        {.position = raidpage::kNamePosition,
                         .size = raidpage::kNameSize,
                         .fontSize = fonts::kMonsterName,
                         .colour = colors::kRaidText});
    name.bold = true;
    hud.txtMonsterName = &name;
    const Gauge hp = gauge(b, raidPage, "imgRemainMonsterHpFill", "txtMonsterStatus", raidpage::kBarPosition,
                           raidpage::kBarSize, raidpage::kBarFillSize, colors::kBossHpFill);
    hud.imgRemainMonsterHpFill = hp.fill;
    hud.txtMonsterStatus = hp.label;

    // The endless raid's badge count and its marker, shown by the raid refresh.
    GameObject& badges = b.rect("badgeSet", &raidPage, raidpage::kBadgePosition, raidpage::kMarkerSize);
    b.image("Badge Icon", &badges, {0, 0}, raidpage::kMarkerSize, "raid/badge");
    hud.txtBadgeAmount = &b.text("txtBadgeAmount", &badges,
                                 {.position = raidpage::kBadgeTextPosition,
                                  .size = raidpage::kBadgeTextSize,
                                  .text = "0",
                                  .fontSize = fonts::kBody,
                                  .colour = style::kGold,
                                  .align = engine::HAlign::Left,
                                  .bestFit = true});
    badges.setActive(false);
    hud.badgeSet = &badges;
    // Kept outside badgeSet, directly on the raid page, so it has a switch of its own and hiding
    // the badges does not hide it.
    GameObject& infinity = b.image("infinityIcon", &raidPage, raidpage::kInfinityPosition, raidpage::kMarkerSize,
                                   "raid/infinity_cube")
                               .gameObject();
    infinity.setActive(false);
    hud.infinityIcon = &infinity;
}

}  // namespace

// Fills in the func and hud pointers as it goes, so both objects must exist before the call. The
// counters and the page bar are built after the two pages, and later objects draw over earlier
// ones on the same canvas, so keep this order.
void buildHud(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    buildForgePage(b, canvas, func, hud);
    buildRaidPage(b, canvas, func, hud);
    buildCounters(b, canvas, func, hud);
    buildPageBar(b, canvas);
}

}  // namespace content::mainscene
