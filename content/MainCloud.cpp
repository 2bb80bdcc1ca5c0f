// The cloud save and restore: its row on the options page and the popups it opens.
#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/render/Viewport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiElement.h"
#include "game/cloud/DataSaveAndLoad.h"
#include "game/shell/PopupBehaviours.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using engine::Vec2;

// The lookup result is dereferenced without a test, so the object passed in must already carry a
// UiElement. Callers hand over what popup() returned, or the parent of a panel that notice()
// returned.
engine::UiElement& element(GameObject& popupObject) { return *popupObject.getComponent<engine::UiElement>(); }

// Gives the popups' buttons one size and font, so callers choose just the place, label and colour.
// The button comes back with no operation bound; the caller has to bind onClick itself.
engine::Button& button(Builder& b, GameObject& body, const std::string& name, Vec2 position, std::string_view label,
                       engine::Color color = style::kButton) {
    return b.button(name, &body, {position, popups::kConfirmSize, std::string(label), fonts::kButton, color});
}

// The label a builder's button carries.
engine::Text* label(engine::Button& button) {
    // Finds the text by name: for "btnSaveData" it looks for a child called "btnSaveData Text". It
    // relies on the builder naming the label that way, and a missing child would mean a null
    // dereference here.
    return button.gameObject().findChild(button.gameObject().name() + " Text")->getComponent<engine::Text>();
}

// The view is copied into a std::string for the builder. Colour and alignment are not given, so
// they stay at the defaults of the builder's text description.
void text(Builder& b, GameObject& body, const std::string& name, Vec2 position, std::string_view text) {
    b.text(name, &body, {position, cloudsave::kTextSize, std::string(text), popups::kTextFont});
}

// The options page is looked up by name instead of being passed in, so it must be built before
// this runs. The component is filled with the one pointer it needs from here, the bring back
// button.
void buildOptionRow(Builder& b, game::DataSaveAndLoad& cloud) {
    GameObject& page = required(b, "Page Option Panel", "cloud save");
    GameObject& row =
        b.panel("Option Row Cloud", &page, cloudsave::kRowPosition, cloudsave::kRowSize, colors::kRow).gameObject();
    b.text("Option Label Cloud", &row,
           {cloudsave::kRowLabelPosition, cloudsave::kRowLabelSize, std::string(cloudsave::kRowLabel), fonts::kButton,
            style::kText, engine::HAlign::Left})
        .bold = true;
    b.text("Option Hint Cloud", &row,
           {cloudsave::kRowHintPosition, cloudsave::kRowHintSize, std::string(cloudsave::kRowHint), fonts::kSmall,
            colors::kMutedText, engine::HAlign::Left});
    // Operations are bound by their name as a string. A misspelt name still compiles, so a rename
    // in the component has to be repeated in the bindings here.
    b.button("Option Cloud Save", &row,
             {cloudsave::kSaveOptionPosition, cloudsave::kOptionButtonSize, "저장", fonts::kBody})
        .onClick.bind({"DataSaveAndLoad.ClickBtnSaveOption", {}});
    b.button(
         "Option Cloud Load", &row,
         {cloudsave::kLoadOptionPosition, cloudsave::kOptionButtonSize, "불러오기", fonts::kBody, style::kButtonDark})
        .onClick.bind({"DataSaveAndLoad.ClickBtnLoadOption", {}});
    // This button hangs on the page, not on the row, so hiding or moving the row would leave it
    // alone. The component keeps a pointer to it, unlike the save and load buttons above.
    cloud.btnBringBack = &b.button("Option Cloud Bring Back", &page,
                                   {cloudsave::kBringBackPosition, cloudsave::kBringBackSize,
                                    std::string(cloudsave::kBringBack), fonts::kBody, style::kButtonDark});
    // The argument is the state wanted: true here asks for the popup, and its cancel button in
    // buildNotices sends the same operation with false.
    cloud.btnBringBack->onClick.bind({"DataSaveAndLoad.BringBackPopup", {true}});
}

// Builds the popup that shows the key and stores its parts in the component, which can then change
// the key and the save button's label while the game runs.
void buildSavePopup(Builder& b, GameObject& canvas, game::DataSaveAndLoad& cloud) {
    GameObject& root = popup(b, canvas, "finalSavePopup");
    cloud.finalSavePopup = &element(root);
    // This popup and the load popup pass true last and give no button to closesOnBack. The
    // questions and the error notice pass false and hand over their cancel or OK button instead.
    GameObject& body = popupPanel(b, root, "Cloud Save", cloudsave::kPopupPosition, cloudsave::kPopupSize,
                                  cloudsave::kSaveTitle, true);
    text(b, body, "Cloud Save Text", cloudsave::kTextPosition, cloudsave::kSaveText);
    GameObject& box =
        b.panel("Cloud Key Box", &body, cloudsave::kKeyBoxPosition, cloudsave::kKeyBoxSize, cloudsave::kKeyBox, 16)
            .gameObject();
    b.text("Cloud Key Caption", &box,
           {cloudsave::kKeyCaptionPosition, cloudsave::kKeyCaptionSize, std::string(cloudsave::kKeyCaption),
            fonts::kSmall, colors::kMutedText});
    // The underscore stands in until the component writes a key through this pointer.
    cloud.txtKey =
        &b.text("txtKey", &box, {cloudsave::kKeyPosition, cloudsave::kKeySize, "_", cloudsave::kKeyFont, style::kGold});
    cloud.txtKey->bold = true;
    cloud.btnSaveData = &button(b, body, "btnSaveData", cloudsave::kFirstButtonPosition, cloudsave::kSaveButton);
    // Must follow the assignment of btnSaveData, since it dereferences that pointer to reach the
    // label.
    cloud.txtSaveDataLabel = label(*cloud.btnSaveData);
    cloud.btnSaveData->onClick.bind({"DataSaveAndLoad.ClickBtnFinalSave", {}});
    cloud.btnGameRefresh = &button(b, body, "btnGameRefresh", cloudsave::kSecondButtonPosition,
                                   cloudsave::kRefreshButton, style::kButtonDark);
    // Refreshing takes two steps: this button just opens the question, and the confirm button
    // there runs ClickBtnGameRefresh.
    cloud.btnGameRefresh->onClick.bind({"DataSaveAndLoad.FinalGameRefreshPopup", {true}});
}

// Builds the popup where a key is typed. The input field is put together by hand from a box, a
// text for what is typed and a placeholder, and the component reads it through cloud.input.
void buildLoadPopup(Builder& b, GameObject& canvas, game::DataSaveAndLoad& cloud) {
    GameObject& root = popup(b, canvas, "finalLoadPopup");
    cloud.finalLoadPopup = &element(root);
    GameObject& body = popupPanel(b, root, "Cloud Load", cloudsave::kPopupPosition, cloudsave::kSmallPopupSize,
                                  cloudsave::kLoadTitle, true);
    text(b, body, "Cloud Load Text", {0, 110}, cloudsave::kLoadText);
    GameObject& box =
        b.panel("input", &body, cloudsave::kInputPosition, cloudsave::kInputSize, cloudsave::kKeyBox, 14).gameObject();
    auto& field = box.addComponent<engine::InputField>();
    // The limit comes from the component's own constant, so the field and the code that reads the
    // key cannot drift apart. The cast is there because the field counts in int.
    field.characterLimit = static_cast<int>(game::DataSaveAndLoad::kLongestTypedKey);
    field.textComponent =
        &b.text("input Text", &box, {{0, 0}, cloudsave::kInputTextSize, "", cloudsave::kKeyFont, style::kGold});
    // The placeholder has the same centre and size as the typed text, so the two occupy the same
    // spot in the box.
    field.placeholder = &b.text("input Placeholder", &box,
                                {{0, 0},
                                 cloudsave::kInputTextSize,
                                 std::string(cloudsave::kInputPlaceholder),
                                 fonts::kBody,
                                 colors::kMutedText});
    cloud.input = &field;
    cloud.btnDataLoad = &button(b, body, "btnDataLoad", cloudsave::kSmallSingleButtonPosition, cloudsave::kLoadButton);
    cloud.txtDataLoadLabel = label(*cloud.btnDataLoad);
    cloud.btnDataLoad->onClick.bind({"DataSaveAndLoad.ClickBtnFinalLoad", {}});
}

// A question or notice with its text and up to two buttons, each bound to an operation.
GameObject& notice(Builder& b, GameObject& canvas, const std::string& name, std::string_view title,
                   std::string_view message) {
    GameObject& root = popup(b, canvas, name);
    // The name goes to the panel as well as the popup, and the children are named after it. For
    // "finalErrorPopup" that gives "finalErrorPopup Title" and "finalErrorPopup Text", which
    // buildNotices looks up.
    GameObject& body = popupPanel(b, root, name, cloudsave::kPopupPosition, cloudsave::kSmallPopupSize, title, false);
    text(b, body, name + " Text", cloudsave::kSmallTextPosition, message);
    // Returns the panel, not the popup, because callers add their buttons to it. They reach the
    // popup itself through parent().
    return body;
}

// What a restore replaces beside what it brings, before it writes anything.
void buildComparison(Builder& b, GameObject& canvas, game::DataSaveAndLoad& cloud) {
    // None of the buttons built here opens this popup; the component has to show it through
    // restoreConfirmPopup once it has filled both columns.
    GameObject& root = popup(b, canvas, "restoreConfirmPopup");
    cloud.restoreConfirmPopup = &element(root);
    GameObject& body = popupPanel(b, root, "Restore", cloudsave::kPopupPosition, cloudsave::kPopupSize,
                                  cloudsave::kCompareTitle, false);
    b.text("Restore Text", &body,
           {cloudsave::kCompareTextPosition, cloudsave::kCompareTextSize, std::string(cloudsave::kCompareText),
            fonts::kBody});
    GameObject& box =
        b.panel("Restore Box", &body, cloudsave::kCompareBoxPosition, cloudsave::kCompareBoxSize, cloudsave::kKeyBox, 16)
            .gameObject();
    // Both headers share one height, and their x values are the same ones the cells below use, so
    // a header stays centred over its column.
    const auto header = [&](const std::string& name, float x, std::string_view title) {
        b.text(name, &box, {{x, cloudsave::kHeaderY}, cloudsave::kHeaderSize, std::string(title), fonts::kBody, style::kGold})
            .bold = true;
    };
    header("Restore Device Header", cloudsave::kDeviceX, cloudsave::kDeviceHeader);
    header("Restore Cloud Header", cloudsave::kCloudX, cloudsave::kCloudHeader);
    // A cell a row, each one line that shrinks to fit: a column of twenty-digit medals stays in line.
    const auto cell = [&](const std::string& name, float x, float y, Vec2 size, std::string_view content,
                          engine::Color colour) {
        return &b.text(name, &box, {{x, y}, size, std::string(content), cloudsave::kCompareFont, colour,
                                    engine::HAlign::Center, true});
    };
    // Rows run downwards: row n, counted from 0, sits at kFirstRowY - n * kRowStep, and its three
    // cells share that y.
    float y = cloudsave::kFirstRowY;
    for (const auto& row : cloudsave::kCompareRows) {
        const std::string object(row.object);
        cell("Restore Row " + object, cloudsave::kRowNamesX, y, cloudsave::kRowNameSize, row.shown, colors::kMutedText);
        // Both lists grow by one entry a row, in the order of kCompareRows, so index i means the
        // same row on either side. Reordering the table changes what an index stands for in the
        // component. The cells start empty.
        cloud.txtDeviceSide.push_back(
            cell("Restore Device " + object, cloudsave::kDeviceX, y, cloudsave::kCellSize, "", style::kText));
        cloud.txtCloudSide.push_back(
            cell("Restore Cloud " + object, cloudsave::kCloudX, y, cloudsave::kCellSize, "", style::kText));
        y -= cloudsave::kRowStep;
    }
    button(b, body, "Restore Confirm", cloudsave::kFirstButtonPosition, cloudsave::kLoadButton)
        .onClick.bind({"DataSaveAndLoad.ClickBtnRestoreConfirm", {}});
    // Cancel, not confirm, is the button given to closesOnBack, so that way out is tied to the
    // operation that refuses the restore.
    auto& cancel =
        button(b, body, "Restore Cancel", cloudsave::kSecondButtonPosition, cloudsave::kCancel, style::kButtonDark);
    cancel.onClick.bind({"DataSaveAndLoad.ClickBtnRestoreCancel", {}});
    closesOnBack(cancel);
}

// Builds the two questions, the error notice and the restart countdown. The questions open with
// true and close with false through one operation each, while their confirm buttons run a separate
// one.
void buildNotices(Builder& b, GameObject& canvas, game::DataSaveAndLoad& cloud) {
    GameObject& refresh = notice(b, canvas, "finalGameRefreshPopup", cloudsave::kRefreshTitle, cloudsave::kRefreshText);
    // notice() returned the panel, so the element that shows and hides the whole popup is on its
    // parent.
    cloud.finalGameRefreshPopup = &element(*refresh.parent());
    button(b, refresh, "Cloud Refresh Confirm", cloudsave::kSmallFirstButtonPosition, cloudsave::kRefreshButton)
        .onClick.bind({"DataSaveAndLoad.ClickBtnGameRefresh", {}});
    auto& cancel = button(b, refresh, "Cloud Refresh Cancel", cloudsave::kSmallSecondButtonPosition, cloudsave::kCancel,
                          style::kButtonDark);
    cancel.onClick.bind({"DataSaveAndLoad.FinalGameRefreshPopup", {false}});
    closesOnBack(cancel);

    GameObject& bringBack = notice(b, canvas, "bringBackPopup", cloudsave::kBringBackTitle, cloudsave::kBringBackText);
    cloud.bringBackPopup = &element(*bringBack.parent());
    button(b, bringBack, "Bring Back Confirm", cloudsave::kSmallFirstButtonPosition, cloudsave::kBringBackButton)
        .onClick.bind({"DataSaveAndLoad.ClickBtnFinalBringBack", {}});
    auto& keep = button(b, bringBack, "Bring Back Cancel", cloudsave::kSmallSecondButtonPosition, cloudsave::kCancel,
                        style::kButtonDark);
    keep.onClick.bind({"DataSaveAndLoad.BringBackPopup", {false}});
    closesOnBack(keep);

    // The component says what went wrong each time it shows the popup.
    GameObject& error = notice(b, canvas, "finalErrorPopup", "", "");
    cloud.finalErrorPopup = &element(*error.parent());
    // Title and message were built empty, yet both objects must exist for these lookups. The names
    // follow from the one passed to notice(), so changing it means changing these two strings as
    // well.
    cloud.txtErrorTitle = error.findChild("finalErrorPopup Title")->getComponent<engine::Text>();
    cloud.txtErrorMessage = error.findChild("finalErrorPopup Text")->getComponent<engine::Text>();
    auto& ok = button(b, error, "Cloud Error Ok", cloudsave::kSmallSingleButtonPosition, cloudsave::kOk);
    ok.onClick.bind({"DataSaveAndLoad.FinalErrorPopup", {false}});
    closesOnBack(ok);

    // The countdown sits low, so that the key stays in sight above it; its clear screen takes
    // every touch, since nothing may start before the restart.
    GameObject& restart = b.rect("descRestartPopup", &canvas, {0, 0},
                                 {engine::Viewport::kLogicalWidth, engine::Viewport::kLogicalHeight});
    // This screen does not go through popup(), so its element, image and reporter are added one by
    // one.
    cloud.descRestartPopup = &restart.addComponent<engine::UiElement>("descRestartPopup");
    restart.addComponent<engine::Image>("", engine::Color::clear());
    restart.addComponent<game::OpenPopupReporter>();
    // Starts hidden. No button is built on it and nothing is given to closesOnBack, so the player
    // gets no way to dismiss the countdown.
    restart.setActive(false);
    GameObject& body = popupPanel(b, restart, "Cloud Restart", cloudsave::kRestartPosition, cloudsave::kRestartSize,
                                  cloudsave::kRestartTitle, false);
    b.text("Cloud Restart Text", &body,
           {cloudsave::kRestartTextPosition, cloudsave::kRestartTextSize, std::string(cloudsave::kRestartText),
            popups::kTextFont});
    // The text is only the starting figure; the component counts by rewriting it through txtTimer.
    cloud.txtTimer =
        &b.text("txtTimer", &body,
                {cloudsave::kTimerPosition, cloudsave::kTimerSize, "3", cloudsave::kTimerFont, style::kGold});
    cloud.txtTimer->bold = true;
}

}  // namespace

// The component is created first because the helpers fill its pointers by reference. Call this
// once per scene, after the options page exists: a second call would add another component and
// another set of popups.
void buildCloudSave(Builder& b, GameObject& canvas) {
    auto& cloud = b.object("DataSaveAndLoad").addComponent<game::DataSaveAndLoad>();
    buildOptionRow(b, cloud);
    buildSavePopup(b, canvas, cloud);
    buildLoadPopup(b, canvas, cloud);
    buildComparison(b, canvas, cloud);
    buildNotices(b, canvas, cloud);
}

}  // namespace content::mainscene
