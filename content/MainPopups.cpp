/*
 * Builds popups that lie over the scene's canvas, and the helpers that give panels their titles
 * and closing buttons. A popup is a hidden, dimmed root the size of the screen; popupPanel hangs
 * the visible body under it, and buttons in that body close it through operations bound by name.
 * Pointers to what the game needs later are left in UiManagerScript, Func's pages, BackKeyScript
 * and the roadmap's script. Building only wires things up: the contents that change are filled in
 * by a bound refresh or, for the roadmap pin, when it is enabled.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/render/Viewport.h"
#include "engine/ui/UiElement.h"
#include "game/Func.h"
#include "game/data/DataManager.h"
#include "game/data/StringDataScript.h"
#include "game/shell/BackKeyScript.h"
#include "game/shell/PopupBehaviours.h"
#include "game/shell/UiManagerScript.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using engine::Vec2;
using Page = game::Func::PAGE;

// The pin on the roadmap's stop of the stage being played; through the endless raid it stays on the
// last stop.
class RoadmapPin : public engine::Component {
protected:
    // The place is worked out on enabling rather than at build time, so it reflects the stage held
    // by the data manager at that moment. Without a data manager the pin stays where it was.
    void onEnable() override {
        const auto* data = scene().instance<game::DataManager>();
        if (!data) return;
        // stopOnMap counts from stage - 1, so it needs a stage of at least 1. The clamp turns 0
        // into 1 and holds anything past the last stop at kBossStages.
        const int stage =
            data->isInfinityRaid() ? game::kBossStages : std::clamp(data->currentStageId(), 1, game::kBossStages);
        const Vec2 stop = stopOnMap(stage);
        // The lift is added after the conversion to the panel, so it is measured in panel units
        // and not in pixels of the art.
        transform().setLocalPosition({stop.x, stop.y + popups::kPinLift, 0});
    }

private:
    // The stop's place on the map as the art draws it, then in the panel.
    static Vec2 stopOnMap(int stage) {
        // Row and place both count from 0. With 5 stops to a row, stage 7 gives row 6 / 5 = 1 and
        // place 6 % 5 = 1.
        const int row = (stage - 1) / popups::kStopsPerRow, place = (stage - 1) % popups::kStopsPerRow;
        // Odd rows run backwards, so the path winds: the first stop of a row stands in the same
        // column as the last stop of the row before. With 5 stops to a row, place 1 of row 1 lands
        // in column 5 - 1 - 1 = 3.
        const int across = row % 2 == 0 ? place : popups::kStopsPerRow - 1 - place;
        const float t = static_cast<float>(across);
        // The art's y grows downwards, so taking the row step away moves each further row up the
        // map. The wave bends a row into an arch: its sine is 0 in column 0, 1 in column 2 and 0
        // again in column 4.
        const Vec2 art{popups::kFirstStop.x + t * popups::kStopStep.x,
                       popups::kFirstStop.y - static_cast<float>(row) * popups::kStopStep.y -
                           popups::kStopWave * std::sin(t * std::numbers::pi_v<float> / 4)};
        // Turns art coordinates into offsets from the map's centre: x = 0 becomes -0.5 of the
        // map's width, the middle of the art becomes 0. The y term is reversed because the panel's
        // y grows upwards.
        return {popups::kMapPosition.x + (art.x / popups::kMapArtSize.x - 0.5f) * popups::kMapSize.x,
                popups::kMapPosition.y + (0.5f - art.y / popups::kMapArtSize.y) * popups::kMapSize.y};
    }
};

// Makes an element a popup: the dimmed screen and the count of open popups.
void makePopup(GameObject& element) {
    element.addComponent<engine::Image>("", popups::kDim);
    element.addComponent<game::OpenPopupReporter>();
}

// A popup that is a page of Func::pages.
GameObject& popupPage(Builder& b, GameObject& canvas, game::Func& func, int number, const std::string& name) {
    // The number is the popup's slot in Func::pages and must be its own: page() overwrites the
    // slot, so a second page with the same number would displace the first.
    GameObject& root = page(b, canvas, func, number, name);
    makePopup(root);
    return root;
}

// Opened by a tap on a sword-book picture; refresh code 3 fills it as it shows.
void buildSwordDetail(Builder& b, GameObject& canvas, game::UiManagerScript& hud) {
    GameObject& root = popup(b, canvas, "Popup 4 Sword Book Detail");
    // The picture set below is only a first one, and the name and description start without text;
    // this refresh runs whenever the popup is shown, so the hud's three pointers must be set by
    // then.
    root.getComponent<engine::UiElement>()->onShown.bind({"UiManagerScript.PageLoadUiRefresh", {game::refresh::SwordDetail}});
    GameObject& body = popupPanel(b, root, "Sword Detail", popups::kDetailPosition, popups::kDetailSize,
                                  popups::kDetailTitle, true);
    GameObject& frame = b.panel("Sword Detail Frame", &body, popups::kDetailFramePosition, popups::kDetailFrameSize,
                                colors::kCellFrame, 18)
                            .gameObject();
    hud.imgSwordDetailImage =
        &b.image("imgSwordDetailImage", &frame, {0, 0}, popups::kDetailPictureSize, "sword origin/1");
    auto& name = b.text("txtSwordDetailName", &body,
                        {.position = popups::kDetailNamePosition,
                         .size = popups::kDetailNameSize,
                         .fontSize = popups::kDetailNameFont,
                         .colour = style::kGold});
    name.bold = true;
    hud.txtSwordDetailName = &name;
    auto& desc = b.text("txtSwordDetailDesc", &body,
                        {.position = popups::kDetailDescPosition,
                         .size = popups::kDetailDescSize,
                         .fontSize = popups::kDetailDescFont,
                         .colour = style::kText});
    // Keeps the first line at the same height whether the description is short or long.
    desc.vertical = engine::VAlign::Top;
    hud.txtSwordDetailDesc = &desc;
    auto& ok = b.button("Sword Detail Ok", &body,
                        {.position = popups::kDetailOkPosition,
                         .size = popups::kConfirmSize,
                         .label = std::string(popups::kOk),
                         .fontSize = fonts::kButton});
    // True picks the popup variant, which closes the popup element instead of a page.
    closesWithSelfHide(ok, true);
    closesOnBack(ok);
}

// Page 13, opened by the raid page's roadmap button.
void buildRoadmap(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    GameObject& root = popupPage(b, canvas, func, 13, "Popup Roadmap");
    GameObject& body = popupPanel(b, root, "Roadmap", panel::kPosition, panel::kSize, popups::kRoadmapTitle, true);
    b.image("Roadmap Map", &body, popups::kMapPosition, popups::kMapSize, "roadmap/map").raycastTarget = false;
    // Added after the map so that it draws over it. The position is left at zero because
    // RoadmapPin sets it.
    auto& pin = b.image("Roadmap Pin", &body, {}, popups::kPinSize, "roadmap/pin");
    pin.raycastTarget = false;
    pin.gameObject().addComponent<RoadmapPin>();

    // The button comes from buildRaidPopups. If that has not run, the page is still built and
    // registered, but nothing here opens it.
    if (!hud.roadmap) return;
    auto* button = hud.roadmap->getComponent<engine::Button>();
    // The script sits on the button's object and not on the popup, which is inactive while closed;
    // it reaches the popup through popupRoadmap.
    auto& script = hud.roadmap->addComponent<game::RoadmapPopupScript>();
    script.popupRoadmap = root.getComponent<engine::UiElement>();
    if (button) button->onClick.bind({"RoadmapPopupScript.OnOffPopupRoadmap", {true}, &script});
}

// A question that pauses the game: its picture and text, a confirm and a cancel button; the back key
// presses the cancel one. What each button starts is bound by the caller; both close the question,
// and the game runs again once it is gone.
engine::Button& question(Builder& b, GameObject& root, const std::string& name, std::string_view title,
                         const std::string& picture, std::string_view text, std::string_view confirm,
                         engine::OperationBinding cancel) {
    root.addComponent<game::PausingPopup>();
    // There is no cross, so a tap can close the question only through one of its two buttons and
    // the operation bound to that button.
    GameObject& body = popupPanel(b, root, name, popups::kQuestionPosition, popups::kQuestionSize, title, false);
    b.image(name + " Picture", &body, popups::kQuestionPicturePosition, popups::kQuestionPictureSize, picture)
        .raycastTarget = false;
    b.text(name + " Text", &body,
           {.position = popups::kQuestionTextPosition,
            .size = popups::kQuestionTextSize,
            .text = std::string(text),
            .fontSize = popups::kTextFont});
    auto& confirmButton = b.button(name + " Confirm", &body,
                                   {.position = popups::kConfirmPosition,
                                    .size = popups::kConfirmSize,
                                    .label = std::string(confirm),
                                    .fontSize = fonts::kButton});
    auto& cancelButton = b.button(name + " Cancel", &body,
                                  {.position = popups::kCancelPosition,
                                   .size = popups::kConfirmSize,
                                   .label = std::string(popups::kCancel),
                                   .fontSize = fonts::kButton,
                                   .colour = style::kButtonDark});
    // Only the cancel button gets its operation here. The returned confirm button does nothing
    // until the caller binds it.
    cancelButton.onClick.bind(std::move(cancel));
    closesOnBack(cancelButton);
    return confirmButton;
}

// A companion's question: what the confirmation starts belongs to the companion; both buttons close
// the question through its operation.
void companionQuestion(Builder& b, GameObject& root, const std::string& name, std::string_view title,
                       const std::string& picture, std::string_view text, std::string_view confirm,
                       const std::string& operation) {
    // The operation is used twice with false: once as the cancel binding and once on the confirm
    // button that question() returns. It must therefore name an operation that takes a bool and
    // closes on false.
    question(b, root, name, title, picture, text, confirm, {operation, {false}}).onClick.bind({operation, {false}});
}

}  // namespace

void closesOnBack(engine::Button& button) { button.gameObject().addComponent<game::BackButton>(); }

void buildQuitQuestion(Builder& b, GameObject& canvas) {
    // The handler lives on an object of its own, because popup() leaves the question's root
    // inactive.
    auto& backKey = b.object("Back Key").addComponent<game::BackKeyScript>();
    GameObject& root = popup(b, canvas, "Popup Quit Ask");
    backKey.quitQuestion = root.getComponent<engine::UiElement>();
    question(b, root, "Quit", popups::kQuitTitle, std::string(popups::kQuitPicture), popups::kQuitText,
             popups::kQuitConfirm, {"BackKeyScript.CloseQuitQuestion", {}})
        .onClick.bind({"BackKeyScript.Quit", {}});
}

// Many buttons carry a SelfHideScript, so the binding passes this button's own script as the
// target; the operation's name alone would not say which one is meant. The marker component and
// the operation are chosen by the same flag and have to agree.
void closesWithSelfHide(engine::Button& button, bool closesPopup) {
    auto& script = button.gameObject().addComponent<game::SelfHideScript>();
    if (closesPopup) button.gameObject().addComponent<game::SelfHidePopupOnly>();
    const char* operation = closesPopup ? "SelfHideScript.ClickPopupSelfHide" : "SelfHideScript.ClickSelfHide";
    button.onClick.bind({operation, {}, &script});
}

GameObject& popupPanel(Builder& b, GameObject& popupObject, const std::string& name, Vec2 position, Vec2 size,
                       std::string_view title, bool withCross) {
    GameObject& body = rimmedPanel(b, name + " Panel", &popupObject, position, size, colors::kPagePanel,
                                   style::kPanelEdge, panel::kRadius)
                           .gameObject();
    // Positions count from the panel's centre, so half the height is the top edge and the inset
    // brings the banner down from it: a panel 800 high with an inset of 40 has it at 360. Banner
    // and title share this height.
    const float bannerY = size.y / 2 - popups::kBannerInset;
    b.image(name + " Banner", &body, {0, bannerY}, panel::kBannerSize, "ui/panel_frame").raycastTarget = false;
    b.text(name + " Title", &body,
           {.position = {0, bannerY},
            .size = panel::kTitleSize,
            .text = std::string(title),
            .fontSize = fonts::kPageTitle,
            .colour = style::kGold})
        .bold = true;
    if (withCross)
        closeButton(b, body, name + " Close", {size.x / 2 - popups::kCloseInset.x, size.y / 2 - popups::kCloseInset.y},
                    true);
    // The body is returned, not the root, so that callers place their content relative to the
    // panel.
    return body;
}

// Unlike popupPage, this leaves Func::pages alone, so the popup has no page number and is reached
// by its name or by a pointer the caller keeps.
GameObject& popup(Builder& b, GameObject& canvas, const std::string& name) {
    GameObject& root =
        b.rect(name, &canvas, {0, 0}, {engine::Viewport::kLogicalWidth, engine::Viewport::kLogicalHeight});
    root.addComponent<engine::UiElement>(name);
    makePopup(root);
    root.setActive(false);
    return root;
}

// Closing by tap and closing by back key are wired separately: closesWithSelfHide binds the click,
// closesOnBack marks the button for the key.
engine::Button& closeButton(Builder& b, GameObject& body, const std::string& name, Vec2 position, bool closesPopup) {
    auto& button = b.button(name, &body,
                            {.position = position,
                             .size = panel::kCloseButtonSize,
                             .label = "X",
                             .fontSize = fonts::kButton,
                             .colour = colors::kCloseButton});
    closesWithSelfHide(button, closesPopup);
    closesOnBack(button);
    return button;
}

void buildPopups(Builder& b, GameObject& canvas, game::Func& func, game::UiManagerScript& hud) {
    buildSwordDetail(b, canvas, hud);
    buildRoadmap(b, canvas, func, hud);
    // The brazier's question takes slot 14 of Func::pages, while Koon's question below has no
    // slot. Both are closed through an operation of Func.
    companionQuestion(b, popupPage(b, canvas, func, 14, "Popup Brazier"), "Brazier", popups::kBrazierTitle,
                      "companions/brazier_on", popups::kBrazierText, popups::kBrazierConfirm, "Func.BrazierPopupOnOff");
    companionQuestion(b, popup(b, canvas, "Popup Spirit4 Koon Activation Ask"), "Koon", popups::kKoonTitle,
                      "companions/spirit_4", popups::kKoonText, popups::kKoonConfirm, "Func.KoonPopupOnOff");
}

}  // namespace content::mainscene
