/*
 * Checks how popups open, close, pause the game and are counted, then the small timed behaviours
 * used on UI objects. PopupScene builds two pages and four popups, and tests open them through
 * Func or close them through their SelfHideScript. Results are read from the runtime's time scale,
 * openPopupCount and the objects' active state, usually after half a second so that showing or
 * hiding can finish. Popup requests are ignored while the camera mode is CAMMOVING, so tests that
 * need them must stay clear of a slide. Tests that need further objects hand PopupScene a callback
 * that runs while the scene is built.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/shell/PopupBehaviours.h"
#include "tests/game/GameTestScene.h"

namespace {

using game::Func;
using gametest::GameTestScene;
using PAGE = Func::PAGE;
using CAMMODE = Func::CAMMODE;

// A popup as the scene builds it: hidden, counted while open, with a panel holding its close button.
engine::UiElement& popup(engine::Scene& s, const std::string& name, game::SelfHideScript** close = nullptr,
                         bool pauses = false) {
    engine::GameObject& o = s.createObject(name);
    auto& element = o.addComponent<engine::UiElement>(name);
    o.addComponent<game::OpenPopupReporter>();
    if (pauses) o.addComponent<game::PausingPopup>();
    engine::GameObject& panel = s.createObject(name + " panel", &o);
    // The close button sits two levels below the popup, under its panel. It is returned through
    // the optional pointer, so callers that will not click it can leave that out.
    game::SelfHideScript& hide = s.createObject(name + " close", &panel).addComponent<game::SelfHideScript>();
    if (close) *close = &hide;
    // Hiding comes last, after the components and children are in place, so a test begins with a
    // closed popup that has not been counted.
    o.setActive(false);
    return element;
}

// Made before the scene, which fills them while it is built.
struct PopupSceneParts {
    engine::UiElement* detail = nullptr;
    engine::UiElement* koon = nullptr;
    game::SelfHideScript* detailClose = nullptr;
    game::SelfHideScript* pageClose = nullptr;
};

// The game scene with the forge and raid pages and the four popups, each with a close button.
struct PopupScene : PopupSceneParts, GameTestScene {
    explicit PopupScene(std::function<void(engine::Scene&, PopupScene&)> more = {})
        : GameTestScene([this, more](engine::Scene& s, GameTestScene& g) {
              // Fifteen slots cover pages 0 to 14. Slots without a page here stay null, so page()
              // may be called for 0, 6, 13 and 14 only.
              g.func->pages.resize(15, nullptr);
              for (int number : {0, 6})
                  g.func->pages[number] = &s.createObject("page " + std::to_string(number))
                                               .addComponent<engine::UiElement>("page " + std::to_string(number));
              // The road map and the brazier are popups but also occupy page slots, so a page
              // switch can hide them like pages. The other two are reached through their own
              // pointers.
              g.func->pages[13] = &popup(s, "roadmap");
              g.func->pages[14] = &popup(s, "brazier", nullptr, true);
              detail = &popup(s, "Popup 4 Sword Book Detail", &detailClose);
              koon = &popup(s, "Popup Spirit4 Koon Activation Ask", nullptr, true);
              engine::GameObject& raidPage = g.func->pages[6]->gameObject();
              // This button hangs directly under the raid page and not under a popup, so it serves
              // for testing ClickSelfHide.
              pageClose = &s.createObject("page close", &raidPage).addComponent<game::SelfHideScript>();
              // The extra setup runs last, so it can build on the pages and popups above or
              // replace something that Func holds.
              if (more) more(s, *this);
          }) {}

    int openPopups() const { return pages->openPopupCount; }
    engine::UiElement& page(int number) const { return *func->pages[static_cast<size_t>(number)]; }
    // At the boss, as the camera leaves it after a slide to the raid page.
    void goToRaid() {
        func->ChangePage(PAGE::RAID);
        // The wait is longer than the camera's slide, so callers start with the camera at rest and
        // popup requests accepted.
        seconds(1);
    }
};

struct PopupCase {
    const char* name;
    std::function<void(Func&, bool)> onOff;
    // The popup is looked up through a function because the table is made before a scene exists,
    // and each test has its own popups.
    std::function<engine::UiElement&(PopupScene&)> target;
    bool pauses;
};

// Gives the time scale before opening, the one expected while the popup is open, and the one
// expected after it has closed.
struct PauseCase {
    PopupCase popup;
    float scale, scaleWhileOpen, scaleAfterClose;
};

// The return type is written out because a lambda that deduces it would drop the reference and try
// to return the element by value.
const PopupCase kBrazier{"Brazier", [](Func& f, bool on) { f.BrazierPopupOnOff(on); },
                         [](PopupScene& g) -> engine::UiElement& { return g.page(14); }, true};
const PopupCase kKoon{"Koon", [](Func& f, bool on) { f.KoonPopupOnOff(on); },
                      [](PopupScene& g) -> engine::UiElement& { return *g.koon; }, true};
const PopupCase kRoadMap{"RoadMap", [](Func& f, bool on) { f.RoadMapPopupOnOff(on); },
                         [](PopupScene& g) -> engine::UiElement& { return g.page(13); }, false};
const PopupCase kBookDetail{"BookDetail", [](Func& f, bool on) { f.BookDetailPopupOnOff(on); },
                            [](PopupScene& g) -> engine::UiElement& { return *g.detail; }, false};

class PopupPauseTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PopupPauseTest, OpeningAndClosingApplyThePauseRuleAndCountThePopup) {
    const PauseCase& c = GetParam();
    PopupScene g;
    g.runtime.setTimeScale(c.scale);
    engine::UiElement& target = c.popup.target(g);

    c.popup.onOff(*g.func, true);
    // The scale is read before a frame has run, so the pause must take effect within the call
    // itself. The same goes for the resume below.
    EXPECT_EQ(g.runtime.timeScale(), c.scaleWhileOpen);
    g.seconds(0.5);
    EXPECT_TRUE(target.gameObject().activeSelf());
    EXPECT_EQ(g.openPopups(), 1);

    c.popup.onOff(*g.func, false);
    EXPECT_EQ(g.runtime.timeScale(), c.scaleAfterClose);
    g.seconds(0.5);
    EXPECT_FALSE(target.gameObject().activeSelf());
    EXPECT_EQ(g.openPopups(), 0);
}

// A pausing popup takes scale 1 to 0 and back to 1. If the game already stood at 0, closing still
// ends at 1, not at the earlier 0. A scale of 0.5 is left alone throughout, and the two popups
// without a pause change no scale at all.
std::vector<PauseCase> pauseCases() {
    std::vector<PauseCase> cases;
    for (const PopupCase& p : {kBrazier, kKoon})
        for (PauseCase c : {PauseCase{p, 1, 0, 1}, PauseCase{p, 0, 0, 1}, PauseCase{p, 0.5f, 0.5f, 0.5f}})
            cases.push_back(c);
    for (const PopupCase& p : {kRoadMap, kBookDetail})
        for (PauseCase c : {PauseCase{p, 1, 1, 1}, PauseCase{p, 0.5f, 0.5f, 0.5f}}) cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupPauseTest, ::testing::ValuesIn(pauseCases()), [](const auto& named) {
    const PauseCase& c = named.param;
    // The scale is multiplied by ten because a test name cannot hold a decimal point: 0.5 gives
    // "BrazierAtScale5" and 1 gives "BrazierAtScale10".
    return std::string(c.popup.name) + "AtScale" + std::to_string(static_cast<int>(c.scale * 10));
});

TEST(PopupsTest, APageSwitchThatClosesAPausingPopupResumesTheGame) {
    PopupScene g;
    g.func->BrazierPopupOnOff(true);
    ASSERT_EQ(g.runtime.timeScale(), 0);
    // The brazier's own close operation is not called here. The page switch hides it, and that
    // alone must lower the count and restore the time scale.
    g.func->ChangePage(PAGE::REINFORCE);
    g.seconds(0.5);
    EXPECT_FALSE(g.page(14).gameObject().activeSelf());
    EXPECT_EQ(g.openPopups(), 0);
    EXPECT_EQ(g.runtime.timeScale(), 1);
}

TEST(PopupsTest, PopupOperationsDoNothingWhileTheCameraMoves) {
    PopupScene g;
    // The mode is set by hand, with no slide running that would end it, so it stays in force for
    // the whole half second.
    g.func->currentCamMode = CAMMODE::CAMMOVING;
    for (const PopupCase& p : {kBrazier, kKoon, kRoadMap, kBookDetail}) p.onOff(*g.func, true);
    g.func->BookDetailTossIndex(3);
    g.seconds(0.5);
    EXPECT_EQ(g.runtime.timeScale(), 1);
    EXPECT_EQ(g.openPopups(), 0);
    for (const PopupCase& p : {kBrazier, kKoon, kRoadMap, kBookDetail})
        EXPECT_FALSE(p.target(g).gameObject().activeSelf()) << p.name;

    // Nor does closing one that is open undo its pause.
    g.func->currentCamMode = CAMMODE::CAMSWORD;
    // The popup is opened while requests are accepted, then the camera is marked as moving. The
    // refused close must leave both the popup and its pause as they were.
    g.func->BrazierPopupOnOff(true);
    g.func->currentCamMode = CAMMODE::CAMMOVING;
    g.func->BrazierPopupOnOff(false);
    EXPECT_EQ(g.runtime.timeScale(), 0);
    EXPECT_TRUE(g.page(14).isVisible());
}

TEST(PopupsTest, TapsOnSeveralCellsInOneFrameOpenTheDetailOnceWithTheLastIndex) {
    PopupScene g;
    // The indices are out of order on purpose: ending with 4 proves that the last tap counts, not
    // the highest. The popup is still hidden after the loop, since it opens on the next frame.
    for (int index : {2, 7, 4}) g.func->BookDetailTossIndex(index);
    EXPECT_FALSE(g.detail->isVisible());
    g.frames(1);
    EXPECT_TRUE(g.detail->gameObject().activeSelf());
    EXPECT_EQ(g.func->bookDetailTossIndex, 4);
    // The flag has to be down again once the popup is open, so that a later tap can start another
    // opening, as index 9 does below.
    EXPECT_FALSE(g.func->coToss);

    // A tap while it is open shows it once more: still one popup.
    g.func->BookDetailTossIndex(9);
    g.frames(2);
    EXPECT_EQ(g.func->bookDetailTossIndex, 9);
    EXPECT_EQ(g.openPopups(), 1);
}

TEST(PopupsTest, APopupCountsOnceWhileOpenHoweverItIsShownAndClosed) {
    PopupScene g;
    g.func->KoonPopupOnOff(true);
    g.seconds(0.1);
    // The popup is closed and then reopened 0.05 s later, twice in a row. The count must settle at
    // 1, so neither the close under way nor the repeated opening may leave a trace.
    g.func->KoonPopupOnOff(false);
    g.seconds(0.05);
    g.func->KoonPopupOnOff(true);
    g.func->KoonPopupOnOff(true);
    g.seconds(0.5);
    EXPECT_EQ(g.openPopups(), 1);
    g.func->KoonPopupOnOff(false);
    g.seconds(0.5);
    EXPECT_EQ(g.openPopups(), 0);

    // An open popup that goes away is closed.
    g.func->BookDetailPopupOnOff(true);
    ASSERT_EQ(g.openPopups(), 1);
    // The popup is destroyed without being closed first. The count must still fall to 0, or the
    // game would go on acting as if a popup were open.
    g.runtime.scene().destroy(g.detail->gameObject());
    g.frames(1);
    EXPECT_EQ(g.openPopups(), 0);
}

TEST(PopupsTest, PageCloseOnTheRaidPageGoesToTheForgeUnlessAPopupIsOpen) {
    for (bool popupOpen : {false, true}) {
        SCOPED_TRACE(popupOpen ? "with a popup" : "without a popup");
        PopupScene g;
        g.goToRaid();
        ASSERT_EQ(g.func->currentPage, PAGE::RAID);
        if (popupOpen) g.func->RoadMapPopupOnOff(true);
        // The scale is moved off 1 first, so the check after the click can show that the button
        // resets it. That happens in both runs, even when the page itself stays because a popup is
        // open.
        g.runtime.setTimeScale(0.5f);

        g.pageClose->ClickSelfHide();
        EXPECT_EQ(g.runtime.timeScale(), 1);
        EXPECT_EQ(g.func->currentCamMode, popupOpen ? CAMMODE::CAMBOSS : CAMMODE::CAMMOVING);
        g.seconds(1);
        EXPECT_EQ(g.func->currentPage, popupOpen ? PAGE::RAID : PAGE::REINFORCE);
        EXPECT_EQ(g.page(6).isVisible(), popupOpen);
        EXPECT_EQ(g.page(0).isVisible(), !popupOpen);
    }
}

TEST(PopupsTest, PopupCloseHidesItsPopupAndResumesTheGame) {
    // Also in the very frame the popup opened, before its first frame has run.
    for (int framesOpen : {1, 0}) {
        SCOPED_TRACE(framesOpen);
        PopupScene g;
        g.func->BookDetailPopupOnOff(true);
        // This popup does not pause by itself, so the scale is set to 0 by hand to make the resume
        // visible.
        g.runtime.setTimeScale(0);
        // With framesOpen at 0 no frame runs, and the close click meets a popup opened in the same
        // frame.
        g.frames(framesOpen);
        g.detailClose->ClickPopupSelfHide();
        EXPECT_EQ(g.runtime.timeScale(), 1);
        g.seconds(0.5);
        EXPECT_FALSE(g.detail->gameObject().activeSelf());
        EXPECT_EQ(g.openPopups(), 0);
    }

    // Not while the camera moves.
    PopupScene g;
    g.func->BookDetailPopupOnOff(true);
    g.func->currentCamMode = CAMMODE::CAMMOVING;
    g.detailClose->ClickPopupSelfHide();
    g.seconds(0.5);
    EXPECT_TRUE(g.detail->gameObject().activeSelf());
}

// The sword-change pool's template: the popup with its fading group and amount label.
engine::Prefab clearRewardPopup() {
    return [](engine::GameObject& root) {
        root.transform().setLocalScale(engine::Vec3::one() * game::LevelUpPopupScript::kRestScale);
        engine::GameObject& group = root.scene().createObject("group", &root);
        group.addComponent<engine::CanvasGroup>();
        auto& amount = root.scene().createObject("amount", &group).addComponent<engine::Text>();
        // The script writes the amount through this pointer. The test finds the same label by
        // position, as the first child of the first child, so the nesting here has to match.
        root.addComponent<game::LevelUpPopupScript>().txtAmount = &amount;
    };
}

TEST(PopupsTest, ClearRewardPopupPaysTheSwordNowHeldFromItsSecondActivationOn) {
    PopupScene g([](engine::Scene& s, PopupScene& scene) {
        // Replaces Func's pool with one holding a single object, so each later activation reuses
        // it and front() is the popup on show.
        scene.func->idUpPool = &s.createObject("idUpPool").addComponent<engine::ObjectPool>(clearRewardPopup(), 1);
    });
    EXPECT_EQ(g.data->goldMedal_new(), 0u) << "the pool's own activation pays nothing";

    // Sword 1 at its last level: the next level is sword 2, which pays 20.
    g.data->setUserSwordLv(5);
    g.func->SwordLevelUp();
    ASSERT_EQ(g.data->userSwordId(), 2);
    EXPECT_EQ(g.data->goldMedal_new(), 20u);
    engine::GameObject& shown = *g.func->idUpPool->objects().front();
    // The label and the payment are both checked straight after the level-up, without a frame, so
    // they belong to the activation and not to the animation.
    EXPECT_EQ(shown.child(0)->child(0)->getComponent<engine::Text>()->text(), "+ 20");

    // At 0.6 s the popup is at its larger scale of 0.4; by 1.4 s it is inactive. Scale and alpha
    // must then be back at their resting values, because the pool hands the same object out again.
    g.seconds(0.6);
    EXPECT_FLOAT_EQ(shown.transform().localScale().x, 0.4f);
    g.seconds(0.8);
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_FLOAT_EQ(shown.transform().localScale().x, game::LevelUpPopupScript::kRestScale);
    EXPECT_FLOAT_EQ(shown.child(0)->getComponent<engine::CanvasGroup>()->alpha, 1);

    // The pool is used directly, with no level-up, so the payment must follow from the activation
    // and the sword held at that moment. The total is 20 + 1,500 = 1,520.
    g.data->setUserSwordId(16);
    g.func->idUpPool->next({});
    EXPECT_EQ(g.data->goldMedal_new(), 20u + 1'500);
    EXPECT_EQ(shown.child(0)->child(0)->getComponent<engine::Text>()->text(), "+ 1,500");
}

TEST(PopupsTest, SelfDestructDestroysAfterItsDelayAndNeverWithZero) {
    engine::GameObject* kept = nullptr;
    engine::GameObject* timed = nullptr;
    PopupScene g([&](engine::Scene& s, PopupScene&) {
        kept = &s.createObject("kept");
        kept->addComponent<game::SelfDestruct>().selfdestruct_in = 0;
        timed = &s.createObject("timed");
        timed->addComponent<game::SelfDestruct>().selfdestruct_in = 2;
    });
    // The checks stand at 1.9 s and 2.1 s, on either side of the 2 s delay. The object is looked
    // up by name because the pointer would no longer be valid once it is destroyed.
    g.seconds(1.9);
    EXPECT_NE(g.runtime.scene().find("timed"), nullptr);
    g.seconds(0.2);
    EXPECT_EQ(g.runtime.scene().find("timed"), nullptr);
    g.seconds(10);
    EXPECT_NE(g.runtime.scene().find("kept"), nullptr);
}

TEST(PopupsTest, CoolDownCoversTheButtonForFiveSeconds) {
    game::SelfBtnCoolTimeScript* cool = nullptr;
    engine::GameObject* block = nullptr;
    PopupScene g([&](engine::Scene& s, PopupScene&) {
        cool = &s.createObject("button").addComponent<game::SelfBtnCoolTimeScript>();
        cool->imgFill = &s.createObject("fill").addComponent<engine::Image>();
        // The fill starts at full so that the check for 0 after construction proves the script
        // cleared it.
        cool->imgFill->setFillAmount(1);
        block = &s.createObject("block");
        block->setActive(false);
        cool->blockPanel = block;
    });
    EXPECT_EQ(cool->imgFill->fillAmount(), 0);
    cool->StartCoSelfCooltime();
    // The block panel must be up before a frame has run, so a second click in the same frame is
    // already covered.
    EXPECT_TRUE(block->activeSelf());
    g.seconds(2.5);
    // Half of the five seconds leaves half the fill, within a margin for frame steps. The
    // following 2.6 s bring the total to 5.1 s, past the end, when the fill is empty and the panel
    // is down.
    EXPECT_NEAR(cool->imgFill->fillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(block->activeSelf());
    g.seconds(2.6);
    EXPECT_EQ(cool->imgFill->fillAmount(), 0);
    EXPECT_FALSE(block->activeSelf());
}

TEST(PopupsTest, SelfDisableDeactivatesAfterEachActivation) {
    engine::GameObject* flash = nullptr;
    PopupScene g([&](engine::Scene& s, PopupScene&) {
        flash = &s.createObject("flash");
        flash->addComponent<game::SeflDisable>().term = 1;
    });
    g.seconds(0.9);
    EXPECT_TRUE(flash->activeSelf());
    g.seconds(0.2);
    EXPECT_FALSE(flash->activeSelf());
    // The second activation must get its own full second; a timer that ran just once would leave
    // the object active here.
    flash->setActive(true);
    g.seconds(1.1);
    EXPECT_FALSE(flash->activeSelf());
}

TEST(PopupsTest, ButtonSnapsBackToItsRestingHeightOnEveryClick) {
    engine::Button* button = nullptr;
    PopupScene g([&](engine::Scene& s, PopupScene&) {
        engine::GameObject& o = s.createObject("button", nullptr);
        button = &o.addComponent<engine::Button>();
        o.addComponent<game::UIButtonSetStartPosition>();
    });
    // The button is moved away again before the second click, so a script that corrected the
    // height just once would fail. Height 40 returns to -27, while x keeps the 5 it was given.
    for (int i = 0; i < 2; ++i) {
        button->transform().setLocalPosition({5, 40, 0});
        button->simulateClick();
        g.frames(1);
        EXPECT_FLOAT_EQ(button->transform().localPosition().y, -27);
        EXPECT_FLOAT_EQ(button->transform().localPosition().x, 5);
    }
}

}  // namespace
