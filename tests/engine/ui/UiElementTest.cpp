/*
 * Tests how a popup opens and closes, animated or at once, how popups are found by name and
 * category, and how fill and alpha tweens run. The fixture builds one inactive popup and counts
 * its shown and hidden reports. All tests but the tween one then show or hide it, step frames of
 * 1/60 s and compare alpha, scale, active state and counts. The counters run on through a test, so
 * each expected count includes the earlier steps.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class UiElementTest : public test::UiFixture {
protected:
    UiElementTest() {
        object = &element("Popup Roadmap", canvas, {400, 300});
        object->addComponent<Image>();
        // A resting scale other than 1 proves that the animation works relative to the object's
        // own scale: it has to end at 2, not at 1.
        object->transform().setLocalScale({2, 2, 1});
        popup = &object->addComponent<UiElement>("Popup Roadmap");
        popup->onShown.add([this] { ++shown; });
        popup->onHidden.add([this] { ++hidden; });
        object->setActive(false);
    }
    // Needs a CanvasGroup, which the constructor does not add; the tests read it only after a
    // show.
    float alpha() const { return object->getComponent<CanvasGroup>()->alpha; }
    float scale() const { return object->transform().localScale().x; }

    GameObject* object = nullptr;
    UiElement* popup = nullptr;
    int shown = 0, hidden = 0;
};

TEST_F(UiElementTest, AnimatedShowAndHideRunInRealTimeAndReportOnceAtTheEnd) {
    runtime.setTimeScale(0);  // a paused game still opens its popups
    popup->show();
    EXPECT_TRUE(object->activeSelf());
    seconds(0.1f);
    EXPECT_GT(alpha(), 0.1f);
    EXPECT_LT(alpha(), 1);
    EXPECT_GT(scale(), 2 * 0.85f);
    EXPECT_LT(scale(), 2);
    EXPECT_EQ(shown, 0);
    // With the 6 frames before, these 9 make 0.25 s, by which time the opening has to be over.
    seconds(0.15f);
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(scale(), 2);
    EXPECT_EQ(shown, 1);

    popup->hide();
    frames();
    EXPECT_FALSE(runtime.service<UiEventSystem>().isOverUi(onScreen({0, 0})));  // touches pass a closing popup
    EXPECT_TRUE(object->activeSelf());
    seconds(0.25f);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(hidden, 1);
    // At rest again, for whoever activates it directly.
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(scale(), 2);
    seconds(0.5f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(UiElementTest, AClosingPopupsButtonsTakeNoClicksAndKeepTheirLook) {
    GameObject& child = element("Receive", object, {200, 80});
    Image& face = child.addComponent<Image>();
    auto& receive = child.addComponent<Button>();
    int clicks = 0;
    receive.onClick.add([&] { ++clicks; });
    popup->show(true);
    EXPECT_TRUE(receive.simulateClick());

    popup->hide();
    frames();
    EXPECT_FALSE(receive.isInteractable());
    EXPECT_FALSE(receive.simulateClick());
    // Grey is the look of a button disabled by itself; one blocked by its closing popup must not
    // flash grey.
    EXPECT_FALSE(face.greyed);
    EXPECT_EQ(clicks, 1);
    // Shown again, they take clicks again.
    popup->show();
    EXPECT_TRUE(receive.simulateClick());
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiElementTest, InstantChangesReportAtOnceAndRepeatsDoNothing) {
    popup->show(true);
    popup->show(true);
    // An animated show of a popup already open is a repeat too, so shown stays at 1.
    popup->show();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(alpha(), 1);
    popup->hide(true);
    popup->hide();
    EXPECT_FALSE(object->activeSelf());
    seconds(0.5f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(UiElementTest, TurningBackHalfWayCancelsTheOtherWayCleanly) {
    popup->show(true);
    popup->hide();
    seconds(0.1f);
    const float halfWay = alpha();
    popup->show();
    frames();
    EXPECT_GE(alpha(), halfWay);  // from where it was, not from nothing
    seconds(0.3f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(scale(), 2);
    EXPECT_EQ(hidden, 0);
    // One report from the instant show and one from the reopening; the abandoned hide reports
    // nothing.
    EXPECT_EQ(shown, 2);

    popup->hide();
    seconds(0.1f);
    popup->show(true);  // an instant show ends the hide at once
    EXPECT_EQ(shown, 3);
    seconds(0.3f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(hidden, 0);
}

TEST_F(UiElementTest, ElementsByNameAndCategory) {
    auto& elements = runtime.service<UiElements>();
    GameObject& other = element("Ask", canvas, {100, 100});
    // The same element name in another category, on an object called Ask: the lookup goes by the
    // element's name. Adding 10 instead of 1 makes the 11 below mean one report from each popup.
    other.addComponent<UiElement>("Popup Roadmap", "Raid").onShown.add([this] { shown += 10; });
    other.setActive(false);

    elements.show("Popup Roadmap", "Uncategorized", true);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(other.activeSelf());
    elements.show("Popup Roadmap", "Raid", true);
    EXPECT_EQ(shown, 11);
    elements.hide("Popup Roadmap");
    seconds(0.3f);
    EXPECT_EQ(hidden, 1);
    EXPECT_THROW(elements.show("Popup Nowhere"), UiElementError);
    // The name exists, but not in this category: that is an error, not a fallback to the other
    // ones.
    EXPECT_THROW(elements.hide("Popup Roadmap", "Shop"), UiElementError);
}

TEST_F(UiElementTest, FillAndGroupAlphaTweens) {
    object->setActive(true);
    auto& image = *object->getComponent<Image>();
    image.type = Image::Type::Filled;
    image.setFillAmount(1);
    auto& group = object->addComponent<CanvasGroup>();
    // Both tweens last 1 s and start from the current value, so half-way the fill is at 0.5 and
    // the alpha at 0.75; only linear easing makes that predictable.
    tweenFill(image, 0, 1).setEase(Ease::Linear);
    tweenAlpha(group, 0.5f, 1).setEase(Ease::Linear);
    seconds(0.5f);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(group.alpha, 0.75f, 0.01f);
    seconds(0.6f);
    EXPECT_EQ(image.fillAmount(), 0);
    EXPECT_EQ(group.alpha, 0.5f);
}

}  // namespace
}  // namespace engine
