/*
 * Drives the tutorial popup through a small hand-built scene and checks what the player would see.
 * The scene lambda wires the script to its popup, pictures, dots, texts and toggle, and leaves the
 * popup inactive, so an open popup in a test is the work of the running code. Tests then press the
 * script's buttons directly and let time pass, because closing finishes only after a delay.
 * restart() loads the scene again over the same stored data, which is how the choice to skip the
 * tutorial is followed across starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/render/Renderable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"
#include "game/shell/PopupBehaviours.h"
#include "game/shell/TutorialScript.h"
#include "tests/game/GameTestScene.h"

namespace {

using game::Func;
using game::TutorialScript;
using gametest::GameTestScene;

engine::Image& image(engine::Scene& s, const std::string& name, engine::GameObject* parent) {
    engine::GameObject& o = s.createObject(name, parent);
    o.addComponent<engine::RectTransform>();
    return o.addComponent<engine::Image>();
}

// The game scene with the tutorial popup: pages whose pictures differ in path and size, the dots
// and the toggle. Each load of the scene is a new start with the same store.
struct TutorialScene : GameTestScene {
    TutorialScene()
        : GameTestScene([](engine::Scene& s, GameTestScene&) {
              engine::GameObject& popup = s.createObject("tutorial");
              auto& element = popup.addComponent<engine::UiElement>("tutorial");
              popup.addComponent<game::OpenPopupReporter>();
              // The script learns that the popup has gone only through this call by name. Without
              // it the page would stay on TUTORIAL after closing, and the first test would fail.
              element.onHidden.bind({"TutorialScript.AtClosedPopup", {}});
              auto& tutorial = s.createObject("tutorial script").addComponent<TutorialScript>();
              tutorial.uiePopupTutorial = &element;
              tutorial.imgTitleText = &image(s, "title", &popup);
              tutorial.imgTutoImage = &image(s, "picture", &popup);
              for (int i = 0; i < TutorialScript::kPages; ++i) {
                  // The page number is worked into one side of each size: page 3 has a title of
                  // 303 by 60 and a picture of 500 by 603. A page change that swaps the sprite but
                  // forgets the size is therefore caught by expectPage().
                  const float f = static_cast<float>(i);
                  tutorial.sprtTitleText.push_back({"title/" + std::to_string(i), {300 + f, 60}});
                  tutorial.sprtTutoImage.push_back({"page/" + std::to_string(i), {500, 600 + f}});
                  tutorial.dots.push_back(&image(s, "dot " + std::to_string(i), &popup));
                  tutorial.listPageText.push_back(&s.createObject("text " + std::to_string(i), &popup));
                  // Just text 0 starts active, to match the first page set up below.
                  tutorial.listPageText.back()->setActive(i == 0);
              }
              tutorial.toggle = &s.createObject("toggle", &popup).addComponent<engine::Toggle>();
              // The scene opens on the first page.
              for (auto [picture, sprites] : {std::pair{tutorial.imgTitleText, &tutorial.sprtTitleText},
                                              std::pair{tutorial.imgTutoImage, &tutorial.sprtTutoImage}}) {
                  picture->setSprite(sprites->front().path);
                  picture->gameObject().getComponent<engine::RectTransform>()->setSize(sprites->front().size);
              }
              popup.setActive(false);
          }) {}

    // Searches the current scene on every call, so after restart() it yields the newly loaded
    // script. A reference taken before a restart must not be used after it.
    TutorialScript& tutorial() const {
        return *runtime.scene().findIncludingInactive("tutorial script")->getComponent<TutorialScript>();
    }
    bool isOpen() const { return tutorial().uiePopupTutorial->gameObject().activeSelf(); }
    int openPopups() const { return runtime.scene().instance<game::NewPageController>()->openPopupCount; }
    // The single frame lets start-up code run, so callers can check the opened or skipped popup at
    // once.
    void restart() {
        runtime.loadSceneNow("Main");
        frames(1);
    }
    // The page shown, checked through both pictures, their sizes, the dots and the texts.
    void expectPage(int index) const {
        TutorialScript& t = tutorial();
        EXPECT_EQ(t.tutoImgIndex, index);
        EXPECT_EQ(t.imgTitleText->sprite(), "title/" + std::to_string(index));
        EXPECT_EQ(t.imgTutoImage->sprite(), "page/" + std::to_string(index));
        // Width for the title and height for the picture, since those are the sides that carry the
        // page number.
        EXPECT_FLOAT_EQ(t.imgTitleText->gameObject().getComponent<engine::RectTransform>()->size().x, 300.0f + index);
        EXPECT_FLOAT_EQ(t.imgTutoImage->gameObject().getComponent<engine::RectTransform>()->size().y, 600.0f + index);
        for (int i = 0; i < TutorialScript::kPages; ++i) {
            // The dot of the shown page has full red and the others half, so a dot left lit from
            // the page before fails here.
            EXPECT_EQ(t.dots[i]->color().r, i == index ? 1.0f : 0.5f) << "dot " << i;
            EXPECT_EQ(t.listPageText[i]->activeSelf(), i == index) << "text " << i;
        }
    }
};

TEST(TutorialTest, OpensAtStartAndHoldsTheForgeUntilItHasClosed) {
    TutorialScene g;
    EXPECT_TRUE(g.isOpen());
    EXPECT_EQ(g.func->currentPage, Func::PAGE::TUTORIAL);
    EXPECT_EQ(g.tutorial().dots[0]->color().r, 1.0f);
    EXPECT_EQ(g.tutorial().dots[1]->color().r, 0.5f);

    // No auto hammering while it is open.
    g.data->setIsAutoHammering(true);
    // Hammering would change this count, so an equal value after five seconds shows that the open
    // tutorial held it back.
    const uint64_t remain = g.data->remainHammeringCount();
    g.seconds(5);
    EXPECT_EQ(g.data->remainHammeringCount(), remain);

    // Closing takes time: right after the click the page is still TUTORIAL, and it turns to
    // REINFORCE once the half second below has let the popup hide.
    g.tutorial().ClickBtnClose();
    EXPECT_EQ(g.func->currentPage, Func::PAGE::TUTORIAL) << "only the closed popup gives the forge back";
    g.seconds(0.5);
    EXPECT_FALSE(g.isOpen());
    EXPECT_EQ(g.func->currentPage, Func::PAGE::REINFORCE);
    EXPECT_EQ(g.openPopups(), 0);
    EXPECT_FALSE(g.data->isSkipTutorial_1206());
}

TEST(TutorialTest, PagingWrapsAroundBothWays) {
    TutorialScene g;
    // Going back from page 0 lands on 7, the last page, and going forward from there returns to 0.
    g.tutorial().PrevTutoImg();
    g.expectPage(7);
    g.tutorial().NextTutoImg();
    g.expectPage(0);
    for (int i = 0; i < 3; ++i) g.tutorial().NextTutoImg();
    g.expectPage(3);
}

TEST(TutorialTest, TheToggleAtCloseDecidesWhetherItShowsOnLaterStarts) {
    TutorialScene g;
    // Leaves page 0 before closing, so that finding page 0 after the restart shows that the page
    // is not remembered.
    g.tutorial().NextTutoImg();
    g.tutorial().ClickBtnClose();  // toggle off
    g.seconds(0.5);
    g.restart();
    EXPECT_TRUE(g.isOpen());
    EXPECT_EQ(g.func->currentPage, Func::PAGE::TUTORIAL);
    g.expectPage(0);

    g.tutorial().toggle->setIsOn(true);
    g.tutorial().ClickBtnClose();
    g.seconds(0.5);
    EXPECT_TRUE(g.data->isSkipTutorial_1206());
    // Two starts in a row, to see that the first skipped start does not use up the stored choice.
    for (int start = 0; start < 2; ++start) {
        g.restart();
        EXPECT_FALSE(g.isOpen());
        EXPECT_EQ(g.func->currentPage, Func::PAGE::REINFORCE);
        EXPECT_EQ(g.openPopups(), 0);
    }
}

}  // namespace
