/*
 * Builds the tutorial popup and fills in the TutorialScript that runs it. The script gets pointers
 * to the popup, the shared title and picture images, and the toggle, plus four lists with one
 * entry per page. The buttons and the popup's hidden event are bound to operations on that same
 * script, which is why it is created first.
 */
#include <string>

#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "engine/ui/UiElement.h"
#include "game/shell/TutorialScript.h"

namespace content::mainscene {

namespace {

using engine::GameObject;
using engine::Vec2;

// A button of the tutorial: its sound is the tutorial's own click.
void tutorialButton(engine::Button& button, game::TutorialScript& script, const char* operation) {
    // The button's own sound is removed so that it does not play on top of the one from
    // PlayBtnSound. That operation is bound ahead of the button's real one.
    button.clickSound.clear();
    button.onClick.bind({"TutorialScript.PlayBtnSound", {}, &script});
    button.onClick.bind({operation, {}, &script});
}

// The check box with its label: a click anywhere on it flips it.
engine::Toggle& doNotShowAgain(Builder& b, GameObject& body) {
    GameObject& area = b.rect("Tutorial Toggle", &body, tutorial::kTogglePosition, tutorial::kToggleSize);
    // A fully transparent image over the whole area gives clicks something to land on, also
    // between the box and the label.
    area.addComponent<engine::Image>("", engine::Color::clear());
    auto& toggle = area.addComponent<engine::Toggle>();
    GameObject& box =
        b.panel("Tutorial Toggle Box", &area, tutorial::kBoxPosition, tutorial::kBoxSize, colors::kCellFrame, 8)
            .gameObject();
    // The box is the graphic that the toggle treats as its own, while the checkmark is a separate
    // object inside the box that can be shown or hidden without touching it.
    toggle.targetGraphic = box.getComponent<engine::Image>();
    toggle.checkmark =
        &b.panel("Tutorial Toggle Check", &box, {0, 0}, tutorial::kCheckSize, style::kGold, 5).gameObject();
    b.text("Tutorial Toggle Label", &area,
           {.position = tutorial::kToggleLabelPosition,
            .size = tutorial::kToggleLabelSize,
            .text = std::string(tutorial::kToggleLabel),
            .fontSize = fonts::kBody,
            .colour = style::kText,
            .align = engine::HAlign::Left})
        .bold = true;
    return toggle;
}

}  // namespace

void buildTutorial(Builder& b, GameObject& canvas) {
    auto& script = b.object("Tutorial").addComponent<game::TutorialScript>();
    GameObject& root = popup(b, canvas, "Popup Tutorial");
    // Dereferenced unchecked: popup() has to return an object that already carries a UiElement.
    auto& element = *root.getComponent<engine::UiElement>();
    element.onHidden.bind({"TutorialScript.AtClosedPopup", {}, &script});
    script.uiePopupTutorial = &element;
    GameObject& body = rimmedPanel(b, "Tutorial Panel", &root, tutorial::kPanelPosition, tutorial::kPanelSize,
                                   colors::kPagePanel, style::kPanelEdge, panel::kRadius)
                           .gameObject();

    // The scene opens on the first page.
    script.imgTitleText = &b.image("imgTitleText", &body, tutorial::kTitlePosition, tutorial::kTitleArtSize,
                                   "tutorial/title_1");
    script.imgTutoImage = &b.image("imgTutoImage", &body, tutorial::kPicturePosition, tutorial::kPictureArtSize,
                                   "tutorial/page_1");
    // Each pass adds one entry to sprtTitleText, sprtTutoImage, listPageText and dots, so one
    // index means the same page in all four. A page must not skip any of them.
    for (size_t i = 0; i < tutorial::kPages.size(); ++i) {
        // Picture names count from 1 and the lists from 0: index 0 holds "tutorial/title_1" and
        // "tutorial/page_1".
        const std::string n = std::to_string(i + 1);
        script.sprtTitleText.push_back({"tutorial/title_" + n, tutorial::kTitleArtSize});
        script.sprtTutoImage.push_back({"tutorial/page_" + n, tutorial::kPictureArtSize});

        // As large as the panel and not offset, so the texts are placed as if directly on the
        // panel, yet one switch shows or hides the title and text of a page together.
        GameObject& texts = b.rect("Tutorial Page " + n, &body, {0, 0}, tutorial::kPanelSize);
        b.text("Tutorial Title " + n, &texts,
               {.position = tutorial::kTitleTextPosition,
                .size = tutorial::kTitleTextSize,
                .text = std::string(tutorial::kPages[i].title),
                .fontSize = tutorial::kTitleFont})
            .bold = true;
        b.text("Tutorial Text " + n, &texts,
               {.position = tutorial::kTextPosition,
                .size = tutorial::kTextSize,
                .text = stating(tutorial::kPages[i].text, tutorial::kPages[i].number),
                .fontSize = tutorial::kTextFont});
        // Matches the pictures set above, which also start with page 1.
        texts.setActive(i == 0);
        script.listPageText.push_back(&texts);

        // Centres the row of dots on the panel. Four pages give -1.5, -0.5, 0.5 and 1.5 steps,
        // three give -1, 0 and 1. Dividing by 2.0f keeps the halves that an integer division would
        // drop.
        const float x = (static_cast<float>(i) - (tutorial::kPages.size() - 1) / 2.0f) * tutorial::kDotStep;
        auto& dot = b.image("Tutorial Dot " + n, &body, {x, tutorial::kDotsY}, tutorial::kDotSize, "tutorial/dot");
        dot.raycastTarget = false;
        script.dots.push_back(&dot);
    }

    tutorialButton(b.button("Tutorial Prev", &body,
                            {.position = tutorial::kPrevPosition,
                             .size = tutorial::kPagingSize,
                             .label = std::string(tutorial::kPrev),
                             .fontSize = fonts::kButton,
                             .colour = style::kButtonDark}),
                   script, "TutorialScript.PrevTutoImg");
    tutorialButton(b.button("Tutorial Next", &body,
                            {.position = tutorial::kNextPosition,
                             .size = tutorial::kPagingSize,
                             .label = std::string(tutorial::kNext),
                             .fontSize = fonts::kButton,
                             .colour = style::kButtonDark}),
                   script, "TutorialScript.NextTutoImg");
    script.toggle = &doNotShowAgain(b, body);
    auto& close = b.button("Tutorial Close", &body,
                           {.position = tutorial::kClosePosition,
                            .size = tutorial::kCloseSize,
                            .label = std::string(tutorial::kClose),
                            .fontSize = fonts::kButton});
    // Goes through tutorialButton like the paging buttons, so closing has the same click sound.
    tutorialButton(close, script, "TutorialScript.ClickBtnClose");
    closesOnBack(close);
}

}  // namespace content::mainscene
