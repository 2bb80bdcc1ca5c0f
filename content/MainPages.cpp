#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/Canvas.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScrollContent.h"
#include "game/Func.h"
#include "game/battle/RaidPotionFunctionScript.h"
#include "game/forge/SkillUpButtonScript.h"
#include "game/shell/OptionScript.h"
#include "game/shell/TextSizeOption.h"
#include "game/shell/UiManagerScript.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using engine::Vec2;
using Page = game::Func::PAGE;

// A panel over the world with its title on a banner and a close button back to the forge (or to the
// raid, when a popup is open over it).
GameObject& overlay(Builder& b, GameObject& canvas, game::Func& func, Page number, const std::string& name,
                    const std::string& title) {
    GameObject& p = page(b, canvas, func, static_cast<int>(number), name);
    // The page covers the forge from edge to edge over the panel's height: a tap beside the panel
    // belongs to the page too, never to the shield behind it.
    b.panel(name + " Tap Shield", &p, {0, panel::kPosition.y}, {engine::Viewport::kLogicalWidth, panel::kSize.y},
            engine::Color::rgb(0, 0.0f), 0);
    GameObject& body =
        rimmedPanel(b, name + " Panel", &p, panel::kPosition, panel::kSize, colors::kPagePanel, style::kPanelEdge,
                    panel::kRadius)
            .gameObject();
    b.image(name + " Banner", &body, panel::kBannerPosition, panel::kBannerSize, "ui/panel_frame").raycastTarget = false;
    b.text(name + " Title", &body,
           {.position = panel::kTitlePosition,
            .size = panel::kTitleSize,
            .text = title,
            .fontSize = fonts::kPageTitle,
            .colour = style::kGold})
        .bold = true;
    closeButton(b, body, name + " Close", panel::kCloseButtonPosition, false);
    return body;
}

// A press buys one level at once and holding buys on; the click buys nothing more, so one tap is one
// level. The purchase sounds are the button's only sound.
void skillBuyButton(Builder& b, GameObject& row, const std::string& name, engine::Image& face) {
    auto& button = b.rect(name, &row, skillpage::kPricePosition, skillpage::kPriceSize)
                       .addComponent<engine::Image>("", engine::Color::clear())
                       .gameObject()
                       .addComponent<engine::Button>();
    button.targetGraphic = &face;
    button.clickSound.clear();
    auto& script = row.addComponent<game::SkillUpButtonScript>();
    button.onPress.bind({"SkillUpButtonScript.OnPointDownSkillUpStart", {}, &script});
    button.onRelease.bind({"SkillUpButtonScript.OnPointUpSkillUpStart", {}, &script});
}

// Child order as the HUD refresh expects: 0 icon, 1 level, 2 name, 3 description, 4 price; the buy
// button is child 5, and the rows alone under their parent, in skill order.
void buildSkillPage(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    GameObject& body = overlay(b, canvas, func, Page::PASSIVESKILL, "Page Skill", "스킬");
    body.addComponent<game::SkillScript>();
    GameObject& list = b.rect("Skill List", &body, {0, 0}, panel::kSize);
    for (int i = 0; i < skillpage::kRows; ++i) {
        const std::string n = std::to_string(i + 1);
        const float y = skillpage::kFirstRowY - skillpage::kRowStep * static_cast<float>(i);
        GameObject& row =
            b.panel("Skill Row " + n, &list, {0, y}, skillpage::kRowSize, colors::kRow, skillpage::kRowRadius)
                .gameObject();
        const std::string icon = "ui/skill_" + n;
        b.image("Skill Icon " + n, &row, skillpage::kIconPosition, skillpage::kIconSize, icon);
        b.text("Skill Level " + n, &row,
               {.position = skillpage::kLevelPosition,
                .size = skillpage::kLevelSize,
                .text = "LV.00",
                .fontSize = fonts::kSmall,
                .colour = style::kGold})
            .bold = true;
        b.text("Skill Name " + n, &row,
               {.position = skillpage::kNamePosition,
                .size = skillpage::kNameSize,
                .fontSize = fonts::kBody,
                .colour = style::kText,
                .align = engine::HAlign::Left,
                .growsTaller = false})
            .bold = true;
        b.text("Skill Desc " + n, &row,
               {.position = skillpage::kDescPosition,
                .size = skillpage::kDescSize,
                .fontSize = skillpage::kDescFont,
                .colour = colors::kMutedText,
                .align = engine::HAlign::Left});
        // The price face shows what a level costs; the buy button over it takes the touches and greys
        // the face once the skill is at its cap.
        auto& price = b.panel("Skill Price " + n, &row, skillpage::kPricePosition, skillpage::kPriceSize, style::kButton,
                              skillpage::kPriceSize.y / 3);
        auto& amount = price.gameObject().addComponent<engine::Text>("", fonts::kBody, style::kText);
        amount.bold = true;
        amount.horizontal = engine::HAlign::Center;
        amount.vertical = engine::VAlign::Bottom;
        amount.outline = engine::TextOutline{2, colors::kOutline};
        b.image("Skill Price Icon " + n, &price.gameObject(), skillpage::kPriceIconPosition, skillpage::kPriceIconSize,
                "ui/icon_gold")
            .raycastTarget = false;
        skillBuyButton(b, row, "Skill Buy " + n, price);
        hud.listSkillItem.push_back(&row);
        hud.listSkillImage.push_back(icon);
    }
}

// A scroll view: a clipping viewport whose content (named name + " Content") hangs from its top, so
// children are placed at negative y from there and the content's local y grows as it scrolls down.
GameObject& scrollContent(Builder& b, GameObject& parent, const std::string& name, Vec2 position, Vec2 viewportSize,
                          float contentHeight) {
    GameObject& view = b.rect(name + " Viewport", &parent, position, viewportSize);
    view.addComponent<engine::RectMask>();
    // The viewport takes the drags that start between the items.
    view.addComponent<engine::Image>("", engine::Color::clear());
    GameObject& content = b.rect(name + " Content", &view, {0, viewportSize.y / 2}, {viewportSize.x, contentHeight});
    auto& rect = *content.getComponent<engine::RectTransform>();
    rect.setPivot({0.5f, 1});
    view.addComponent<engine::ScrollContent>().content = &rect;
    return content;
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
    // The picture shows once the sword is reached; a tap on it opens the sword's details.
    GameObject& picture =
        b.image("Book Picture " + n, &frame, {0, 0}, bookpage::kPictureSize, "sword origin/" + n).gameObject();
    picture.addComponent<engine::Button>().onClick.bind({"Func.BookDetailTossIndex", {index}});
    picture.setActive(false);
    GameObject& lock =
        b.panel("Book Lock " + n, &cell, bookpage::kFramePosition, bookpage::kFrameSize, colors::kLockCover, 10)
            .gameObject();
    b.image("Book Lock Icon " + n, &lock, {0, 0}, bookpage::kLockIconSize, "ui/icon_lock");
    b.text("Book Number " + n, &cell,
           {.position = bookpage::kNumberPosition,
            .size = bookpage::kNumberSize,
            .text = "No." + n,
            .fontSize = fonts::kSmall,
            .colour = colors::kMutedText});
    return cell;
}

void buildBookPage(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    GameObject& body = overlay(b, canvas, func, Page::SWORDBOOK, "Page Sword Book", "도감");
    const int rows = (bookpage::kSwords + bookpage::kColumns - 1) / bookpage::kColumns;
    GameObject& content = scrollContent(b, body, "Book", bookpage::kViewportPosition, bookpage::kViewportSize,
                                        rows * bookpage::kCellStep.y + 2 * bookpage::kContentPadding);
    for (int id = 1; id <= bookpage::kSwords; ++id) hud.listSwordItem.push_back(&bookCell(b, content, id));
}

void buildShopPage(Builder& b, GameObject& canvas, game::Func& func) {
    GameObject& body = overlay(b, canvas, func, Page::SHOP, "Page Shop", "상점");
    // The potion offers take the last viewport of the content (buildPotions fills it).
    const float height = game::RaidPotionFunctionScript::shopPotionSectionY + shoppage::kViewportSize.y / 2;
    buildShopOffers(b, canvas, scrollContent(b, body, "Shop", shoppage::kViewportPosition, shoppage::kViewportSize, height), func);
}

// An option button shows the current setting as the chosen one: the game makes the button of the
// current setting the one that cannot be pressed, so that one is drawn bright and bold and the
// pressable one plainly as the other, dimmed choice.
class OptionChoiceLook : public engine::Component {
public:
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;
    engine::Text* label = nullptr;

    void checkScene(engine::SceneCheck& check) const override {
        check.require(*this, "button", button);
        check.require(*this, "face", face);
        check.require(*this, "label", label);
    }

protected:
    void update() override {
        if (!button || !face || !label) return;
        const bool chosen = !button->interactable();
        face->setColor(chosen ? optionpage::kChosen : optionpage::kOther);
        label->setColor(chosen ? style::kText : optionpage::kOtherText);
        label->bold = chosen;
    }
};

engine::Button& optionButton(Builder& b, GameObject& row, const std::string& name, Vec2 position,
                             const std::string& caption) {
    auto& button = b.button(name, &row,
                            {.position = position,
                             .size = optionpage::kButtonSize,
                             .label = caption,
                             .fontSize = fonts::kBody,
                             .colour = optionpage::kOther});
    button.greysWhenDisabled = false;  // the look below replaces the greyed one
    auto& look = button.gameObject().addComponent<OptionChoiceLook>();
    look.button = &button;
    look.face = button.gameObject().getComponent<engine::Image>();
    look.label = button.gameObject().child(0)->getComponent<engine::Text>();
    return button;
}

void buildTextSizeRow(Builder& b, GameObject& body) {
    const std::string label(optionpage::kTextSizeLabel);
    GameObject& row =
        b.panel("Option Row " + label, &body, {0, optionpage::kTextSizeRowY}, optionpage::kRowSize, colors::kRow)
            .gameObject();
    b.text("Option Label " + label, &row,
           {.position = optionpage::kTextSizeLabelPosition,
            .size = optionpage::kTextSizeLabelSize,
            .text = label,
            .fontSize = fonts::kButton,
            .colour = style::kText,
            .align = engine::HAlign::Left})
        .bold = true;
    auto& option = row.addComponent<game::TextSizeOption>();
    const float step = optionpage::kOffPosition.x - optionpage::kOnPosition.x;
    for (size_t i = 0; i < game::kTextSizes.size(); ++i) {
        const std::string percent = std::to_string(game::kTextSizes[i]) + "%";
        auto& button = optionButton(b, row, "Option Text Size " + percent,
                                    {optionpage::kTextSizeFirstX + step * static_cast<float>(i), 0}, percent);
        button.onClick.bind({"TextSizeOption.SetTextSize", {game::kTextSizes[i]}, &option});
        option.buttons.push_back(&button);
    }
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
        b.text("Option Label " + label, &row,
               {.position = optionpage::kLabelPosition,
                .size = optionpage::kLabelSize,
                .text = label,
                .fontSize = fonts::kButton,
                .colour = style::kText,
                .align = engine::HAlign::Left})
            .bold = true;
        auto& off = optionButton(b, row, "Option Off " + label, optionpage::kOffPosition, "끄기");
        off.onClick.bind({std::string(option.operation), {false}});
        auto& on = optionButton(b, row, "Option On " + label, optionpage::kOnPosition, "켜기");
        on.onClick.bind({std::string(option.operation), {true}});
        func.listOptBtns.push_back(&off);
        func.listOptBtns.push_back(&on);
    }
    buildTextSizeRow(b, body);
    options.txtVersion = &b.text("txtVersion", &body,
                                 {.position = optionpage::kVersionPosition,
                                  .size = optionpage::kVersionSize,
                                  .fontSize = fonts::kSmall,
                                  .colour = colors::kMutedText});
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
