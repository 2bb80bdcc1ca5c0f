#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ScrollContent.h"
#include "game/Func.h"
#include "game/shell/OptionScript.h"
#include "game/shell/UiManagerScript.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using engine::Vec2;
using Page = game::Func::PAGE;

// A panel over the world with its title on a banner and a close button back to the forge.
GameObject& overlay(Builder& b, GameObject& canvas, game::Func& func, Page number, const std::string& name,
                    const std::string& title) {
    GameObject& p = page(b, canvas, func, static_cast<int>(number), name);
    GameObject& body =
        rimmedPanel(b, name + " Panel", &p, panel::kPosition, panel::kSize, colors::kPagePanel, style::kPanelEdge,
                    panel::kRadius)
            .gameObject();
    b.image(name + " Banner", &body, panel::kBannerPosition, panel::kBannerSize, "ui/panel_frame").raycastTarget = false;
    b.text(name + " Title", &body, panel::kTitlePosition, panel::kTitleSize, title, fonts::kPageTitle, style::kGold)
        .bold = true;
    b.button(name + " Close", &body, panel::kCloseButtonPosition, panel::kCloseButtonSize, "X", fonts::kButton,
             colors::kCloseButton)
        .onClick.bind({"Func.ChangePage", {static_cast<int>(Page::REINFORCE)}});
    return body;
}

// Child order as the HUD refresh expects: 0 icon, 1 level, 2 name, 3 description, 4 price.
void buildSkillPage(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    GameObject& body = overlay(b, canvas, func, Page::PASSIVESKILL, "Page Skill", "스킬");
    for (int i = 0; i < skillpage::kRows; ++i) {
        const std::string n = std::to_string(i + 1);
        const float y = skillpage::kFirstRowY - skillpage::kRowStep * static_cast<float>(i);
        GameObject& row =
            b.panel("Skill Row " + n, &body, {0, y}, skillpage::kRowSize, colors::kRow, skillpage::kRowRadius)
                .gameObject();
        const std::string icon = "ui/skill_" + n;
        b.image("Skill Icon " + n, &row, skillpage::kIconPosition, skillpage::kIconSize, icon);
        b.text("Skill Level " + n, &row, skillpage::kLevelPosition, skillpage::kLevelSize, "LV.00", fonts::kSmall,
               style::kGold)
            .bold = true;
        b.text("Skill Name " + n, &row, skillpage::kNamePosition, skillpage::kNameSize, "", fonts::kBody, style::kText,
               engine::HAlign::Left)
            .bold = true;
        b.text("Skill Desc " + n, &row, skillpage::kDescPosition, skillpage::kDescSize, "", skillpage::kDescFont,
               colors::kMutedText, engine::HAlign::Left);
        // Buying comes with the skill upgrades; the price button shows what a level costs.
        auto& price = b.button("Skill Price " + n, &row, skillpage::kPricePosition, skillpage::kPriceSize, "");
        auto& amount = price.gameObject().addComponent<engine::Text>("", fonts::kBody, style::kText);
        amount.bold = true;
        amount.horizontal = engine::HAlign::Center;
        amount.vertical = engine::VAlign::Bottom;
        amount.outline = engine::TextOutline{2, colors::kOutline};
        b.image("Skill Price Icon " + n, &price.gameObject(), skillpage::kPriceIconPosition, skillpage::kPriceIconSize,
                "ui/icon_gold")
            .raycastTarget = false;
        hud.listSkillItem.push_back(&row);
        hud.listSkillImage.push_back(icon);
    }
}

// Child order as the HUD refresh expects: child 0's child 0 the picture, child 1 the lock cover.
GameObject& bookCell(Builder& b, GameObject& content, int id) {
    const int index = id - 1;
    const Vec2 at{(static_cast<float>(index % bookpage::kColumns) - (bookpage::kColumns - 1) / 2.0f) * bookpage::kCellStep.x,
                  -bookpage::kContentPadding - (static_cast<float>(index / bookpage::kColumns) + 0.5f) * bookpage::kCellStep.y};
    const std::string n = std::to_string(id);
    GameObject& cell = b.panel("Book Cell " + n, &content, at, bookpage::kCellSize, colors::kCell, 14).gameObject();
    GameObject& frame =
        b.panel("Book Frame " + n, &cell, bookpage::kFramePosition, bookpage::kFrameSize, colors::kCellFrame, 10)
            .gameObject();
    b.image("Book Picture " + n, &frame, {0, 0}, bookpage::kPictureSize, "sword origin/" + n).gameObject().setActive(false);
    GameObject& lock =
        b.panel("Book Lock " + n, &cell, bookpage::kFramePosition, bookpage::kFrameSize, colors::kLockCover, 10)
            .gameObject();
    b.image("Book Lock Icon " + n, &lock, {0, 0}, bookpage::kLockIconSize, "ui/icon_lock");
    b.text("Book Number " + n, &cell, bookpage::kNumberPosition, bookpage::kNumberSize, "No." + n, fonts::kSmall,
           colors::kMutedText);
    return cell;
}

void buildBookPage(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    GameObject& body = overlay(b, canvas, func, Page::SWORDBOOK, "Page Sword Book", "도감");
    GameObject& view = b.rect("Book Viewport", &body, bookpage::kViewportPosition, bookpage::kViewportSize);
    view.addComponent<engine::RectMask>();
    // The viewport takes the drags that start between the cells.
    view.addComponent<engine::Image>("", engine::Color::clear());
    const int rows = (bookpage::kSwords + bookpage::kColumns - 1) / bookpage::kColumns;
    GameObject& content = b.rect("Book Content", &view, {0, bookpage::kViewportSize.y / 2},
                                 {bookpage::kViewportSize.x, rows * bookpage::kCellStep.y + 2 * bookpage::kContentPadding});
    auto& rect = *content.getComponent<engine::RectTransform>();
    rect.setPivot({0.5f, 1});
    auto& scroll = view.addComponent<engine::ScrollContent>();
    scroll.content = &rect;
    for (int id = 1; id <= bookpage::kSwords; ++id) hud.listSwordItem.push_back(&bookCell(b, content, id));
}

void buildShopPage(Builder& b, GameObject& canvas, game::Func& func) {
    GameObject& body = overlay(b, canvas, func, Page::SHOP, "Page Shop", "상점");
    b.image("Shop Icon", &body, shoppage::kIconPosition, shoppage::kIconSize, "ui/page_shop");
    b.text("Shop Text", &body, shoppage::kTextPosition, shoppage::kTextSize, std::string(shoppage::kText),
           fonts::kPageTitle, style::kGold)
        .bold = true;
    b.text("Shop Sub Text", &body, shoppage::kSubTextPosition, shoppage::kTextSize, std::string(shoppage::kSubText),
           fonts::kBody, colors::kMutedText);
}

// Each option has a pair of buttons: the first turns it off and can be pressed while it is on, the
// second turns it on and can be pressed while it is off.
void buildOptionPage(Builder& b, GameObject& canvas, game::Func& func, game::OptionScript& options) {
    GameObject& body = overlay(b, canvas, func, Page::OPTION, "Page Option", "설정");
    for (size_t i = 0; i < optionpage::kRows.size(); ++i) {
        const optionpage::Row& option = optionpage::kRows[i];
        const std::string label(option.label);
        const float y = optionpage::kFirstRowY - optionpage::kRowStep * static_cast<float>(i);
        GameObject& row = b.panel("Option Row " + label, &body, {0, y}, optionpage::kRowSize, colors::kRow).gameObject();
        b.text("Option Label " + label, &row, optionpage::kLabelPosition, optionpage::kLabelSize, label, fonts::kButton,
               style::kText, engine::HAlign::Left)
            .bold = true;
        auto& off = b.button("Option Off " + label, &row, optionpage::kOffPosition, optionpage::kButtonSize, "끄기",
                             fonts::kBody, style::kButtonDark);
        off.onClick.bind({std::string(option.operation), {false}});
        auto& on = b.button("Option On " + label, &row, optionpage::kOnPosition, optionpage::kButtonSize, "켜기",
                            fonts::kBody);
        on.onClick.bind({std::string(option.operation), {true}});
        func.listOptBtns.push_back(&off);
        func.listOptBtns.push_back(&on);
    }
    options.txtVersion = &b.text("txtVersion", &body, optionpage::kVersionPosition, optionpage::kVersionSize, "",
                                 fonts::kSmall, colors::kMutedText);
}

}  // namespace

void buildPanels(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud,
                 game::OptionScript& options) {
    buildSkillPage(b, canvas, func, hud);
    buildBookPage(b, canvas, func, hud);
    buildShopPage(b, canvas, func);
    buildOptionPage(b, canvas, func, options);
}

}  // namespace content::mainscene
