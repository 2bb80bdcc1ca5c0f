/*
 * Plays touches, typed text, keys and wheel turns into buttons, toggles, sliders, input fields and
 * scroll views, and checks their state, look and callbacks. Each fixture builds one widget on the
 * shared canvas and collects its callbacks in a member that the tests compare afterwards. Input
 * goes through the runtime's Input service and is followed by a frame, so results are read after
 * that frame. Positions are canvas points with the origin at the screen's centre.
 */
#include <SDL2/SDL_keycode.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// The panel spans -200 to 200 both ways, and the button on it spans -100 to 100 across and -50 to
// 50 up. Members are public because the lambdas in the block cases reach them from outside the
// class.
class ButtonTest : public test::UiFixture {
public:
    ButtonTest() {
        GameObject& panel = element("Panel", canvas, {400, 400});
        panel.addComponent<Image>();
        object = &element("Button", &panel, {200, 100});
        object->addComponent<Image>();
        button = &object->addComponent<Button>();
        button->onClick.add([this] { events.push_back("click"); });
        button->onPress.add([this] { events.push_back("press"); });
        button->onRelease.add([this] { events.push_back("release"); });
    }
    // A panel the size of the screen, on top of everything drawn so far in `parent`.
    GameObject& cover(GameObject& parent) {
        GameObject& panel = element("Cover", &parent, {720, 1280});
        // Fully transparent, yet it still stops touches: the cases below expect a button under it
        // to get no click.
        panel.addComponent<Image>(std::string{}, Color::clear());
        return panel;
    }

    GameObject* object = nullptr;
    Button* button = nullptr;
    std::vector<std::string> events;
};

TEST_F(ButtonTest, PressedAndReleasedOverItClicksOnceWithItsPressedLookInBetween) {
    touch(TouchPhase::Down, {10, 10});
    EXPECT_THAT(events, ElementsAre("press"));
    EXPECT_NE(object->getComponent<Image>()->stateTint, Color::white());
    touch(TouchPhase::Move, {60, -30});  // moving within the button keeps the press
    touch(TouchPhase::Up, {60, -30});
    EXPECT_THAT(events, ElementsAre("press", "release", "click"));
    EXPECT_EQ(object->getComponent<Image>()->stateTint, Color::white());
}

// One arrangement of the scene with the clicks it should let through. The touch goes down at {0,
// 0}, on the button, and comes up at releaseAt.
struct BlockCase {
    const char* name;
    std::function<void(ButtonTest&)> arrange;
    Vec2 releaseAt;
    int clicks;
};

class ButtonBlockTest : public ButtonTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ButtonBlockTest, ClickCount) {
    GetParam().arrange(*this);
    // Gives the arranged scene a frame before the touch arrives.
    frames();
    touch(TouchPhase::Down, {0, 0});
    touch(TouchPhase::Up, GetParam().releaseAt);
    // Counts clicks alone, since a case such as a release elsewhere may still record a press.
    EXPECT_EQ(std::count(events.begin(), events.end(), "click"), GetParam().clicks);
}

// Each blocking case has a near twin that lets the click through, such as a higher canvas against
// a lower one, or an active panel against an inactive one. The release at {0, 300} is clear of
// both the button and its panel.
const BlockCase kBlockCases[] = {
    BlockCase{"Plain", [](ButtonTest&) {}, {0, 0}, 1},
    BlockCase{"ReleasedElsewhere", [](ButtonTest&) {}, {0, 300}, 0},
    BlockCase{"NotInteractable", [](ButtonTest& t) { t.button->setInteractable(false); }, {0, 0}, 0},
    BlockCase{"UnderACanvasGroupNotInteractable",
              [](ButtonTest& t) { t.object->parent()->addComponent<CanvasGroup>().interactable = false; }, {0, 0}, 0},
    BlockCase{"Inactive", [](ButtonTest& t) { t.object->setActive(false); }, {0, 0}, 0},
    BlockCase{"UnderALaterSibling", [](ButtonTest& t) { t.cover(*t.object->parent()); }, {0, 0}, 0},
    BlockCase{"UnderAHigherCanvas",
              [](ButtonTest& t) {
                  // A root object of its own, placed like the fixture's canvas so that both fill
                  // the screen. Only the order passed to Canvas differs: 5 puts the cover over the
                  // button, and -1 in the next case puts it below.
                  GameObject& top = t.element("Top", nullptr, {720, 1280}, {360, 640});
                  top.addComponent<Canvas>(Canvas::Mode::Overlay, 5);
                  t.cover(top);
              },
              {0, 0}, 0},
    BlockCase{"OverALowerCanvas",
              [](ButtonTest& t) {
                  GameObject& below = t.element("Below", nullptr, {720, 1280}, {360, 640});
                  below.addComponent<Canvas>(Canvas::Mode::Overlay, -1);
                  t.cover(below);
              },
              {0, 0}, 1},
    BlockCase{"UnderAPanelThatLetsTouchesThrough",
              [](ButtonTest& t) { t.cover(*t.canvas).addComponent<CanvasGroup>().blocksRaycasts = false; },
              {0, 0}, 1},
    BlockCase{"UnderAnInactivePanel", [](ButtonTest& t) { t.cover(*t.canvas).setActive(false); }, {0, 0}, 1},
    BlockCase{"UnderATextThatIsNoTarget",
              [](ButtonTest& t) { t.element("Label", t.canvas, {720, 1280}).addComponent<Text>("hi"); }, {0, 0},
              1},
};

// Becomes the suffix of the test's name, so case names must be unique and free of spaces and
// punctuation.
std::string caseName(const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Touches, ButtonBlockTest, ::testing::ValuesIn(kBlockCases), caseName);

TEST_F(ButtonTest, SimulatedClickTakesTheTapsPathAndItsRefusals) {
    cover(*canvas);  // a simulated click is not a touch: what lies over the button does not matter
    EXPECT_TRUE(button->simulateClick());
    EXPECT_THAT(events, ElementsAre("press", "release", "click"));
    // Cleared so that the final check sees only what the refused clicks might have sent.
    events.clear();
    button->setInteractable(false);
    EXPECT_FALSE(button->simulateClick());
    // Made interactable again so that the inactive parent is the only reason left to refuse.
    button->setInteractable(true);
    object->parent()->setActive(false);
    EXPECT_FALSE(button->simulateClick());
    EXPECT_TRUE(events.empty());
}

// Disabled by itself or by a canvas group, the button dims all it draws but a widget of its own
// inside it; closed with its popup it keeps the look it had.
TEST_F(ButtonTest, TheDisabledLookCoversItsContentsAndFollowsItsGroupsNotItsPopup) {
    auto& label = element("Label", object, {200, 100}).addComponent<Text>("ok");
    GameObject& inner = element("Inner", object, {50, 50});
    inner.addComponent<Button>();
    auto& innerLabel = element("Inner Label", &inner, {50, 50}).addComponent<Text>("i");
    auto& face = *object->getComponent<Image>();
    // True only when both the face and the label are dimmed.
    auto dimmed = [&] { return face.greyed && label.stateTint != Color::white(); };

    button->setInteractable(false);
    EXPECT_TRUE(dimmed());
    EXPECT_EQ(innerLabel.stateTint, Color::white());
    button->setInteractable(true);
    EXPECT_FALSE(dimmed());
    // dimmed() turns false as soon as either part recovers, so the label is also checked alone.
    EXPECT_EQ(label.stateTint, Color::white());

    auto& group = object->parent()->addComponent<CanvasGroup>();
    group.interactable = false;
    // setInteractable() showed its effect at once above, but a change to the group's plain field
    // is given a frame to be noticed.
    frames();
    EXPECT_TRUE(dimmed());
    group.interactable = true;
    frames();
    EXPECT_FALSE(dimmed());

    object->parent()->setActive(false);
    // Called while the parent is inactive: the button must not take being closed for being
    // disabled and come back dimmed.
    button->setInteractable(true);
    object->parent()->setActive(true);
    EXPECT_FALSE(dimmed());
}

TEST_F(ButtonTest, IsOverUiFollowsTheRaycastTargets) {
    auto& system = runtime.service<UiEventSystem>();
    EXPECT_TRUE(system.isOverUi(onScreen({150, 150})));  // the panel
    EXPECT_FALSE(system.isOverUi(onScreen({300, 300})));
    object->parent()->setActive(false);
    EXPECT_FALSE(system.isOverUi(onScreen({0, 0})));
}

// The raycast keeps each canvas's tree between touches: every change of its shape must show.
TEST_F(ButtonTest, TheRaycastSeesTheCanvasTreeChangeBetweenTouches) {
    auto& system = runtime.service<UiEventSystem>();
    const Vec2 at = onScreen({0, 0});
    Graphic* buttonImage = object->getComponent<Image>();
    ASSERT_EQ(system.raycast(at), buttonImage);

    // No frame runs between a change and the raycast after it, so the change itself has to make
    // the kept tree out of date.
    GameObject& top = cover(*canvas);  // a new child on top
    Graphic* coverImage = top.getComponent<Image>();
    EXPECT_EQ(system.raycast(at), coverImage);
    top.setAsFirstSibling();  // now under the panel
    EXPECT_EQ(system.raycast(at), buttonImage);
    top.setParent(object, false);  // into the button, over its image
    EXPECT_EQ(system.raycast(at), coverImage);
    top.setParent(nullptr);  // out of the canvas
    EXPECT_EQ(system.raycast(at), buttonImage);

    GameObject& bare = element("Bare", object, {50, 50});  // no graphic yet
    EXPECT_EQ(system.raycast(at), buttonImage);
    // The tree keeps its shape here; a graphic added to an object already in it must be found too.
    Graphic& added = bare.addComponent<Image>();
    EXPECT_EQ(system.raycast(at), &added);
    runtime.scene().destroy(bare);
    // The destroyed object is given a frame to go before the raycast looks again.
    frames();
    EXPECT_EQ(system.raycast(at), buttonImage);
}

TEST_F(ButtonTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
    // Spans x from -340 to -260, clear of the fixture's panel, so the taps reach only the toggle.
    GameObject& box = element("Toggle", canvas, {80, 80}, {-300, 0});
    box.addComponent<Image>();
    GameObject& check = element("Check", &box, {60, 60});
    check.addComponent<Image>();
    auto& toggle = box.addComponent<Toggle>();
    toggle.checkmark = &check;
    std::vector<bool> changes;
    toggle.onValueChanged.add([&](bool on) { changes.push_back(on); });
    // The checkmark was assigned after the toggle was added, so a frame passes before it is
    // expected to match the off state.
    frames();
    EXPECT_FALSE(check.activeSelf());
    tap({-300, 0});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.activeSelf());
    tap({-300, 0});
    toggle.setIsOnWithoutNotify(true);
    // Only the two taps report; the silent change still brings the checkmark back.
    EXPECT_THAT(changes, ElementsAre(true, false));
    EXPECT_TRUE(check.activeSelf());
}

class SliderTest : public test::UiFixture {
protected:
    // The track's Image is what touches land on. The fill starts with no width because the slider
    // sizes it from the value.
    SliderTest() {
        GameObject& track = element("Slider", canvas, {400, 40});  // x from -200 to 200
        track.addComponent<Image>();
        slider = &track.addComponent<Slider>();
        GameObject& fill = element("Fill", &track, {0, 40});
        fill.addComponent<Image>();
        slider->fillRect = fill.getComponent<RectTransform>();
        GameObject& handle = element("Handle", &track, {40, 40});
        slider->handleRect = handle.getComponent<RectTransform>();
        slider->onValueChanged.add([this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, WholeNumbersFromTapsDragsAndCode) {
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    // 0.33 of the track is 3.3 on a range of 0 to 10, which rounds to 3.
    touch(TouchPhase::Down, {-200 + 0.33f * 400, 0});
    EXPECT_EQ(slider->value(), 3);
    touch(TouchPhase::Move, {-200 + 0.36f * 400, 5});  // still 4 after rounding
    touch(TouchPhase::Move, {500, 300});               // far past the end, off the slider
    touch(TouchPhase::Up, {500, 300});
    EXPECT_EQ(slider->value(), 10);
    slider->setValue(3.6f);
    // One report for each change: 3 and 4 from the touch, 10 from the drag held at the end of the
    // range, and 4 from 3.6 set in code. The release at the same point adds none.
    EXPECT_THAT(values, ElementsAre(3, 4, 10, 4));

    // The fill reaches from the left end to the value, where the handle sits.
    const RectTransform& fill = *slider->fillRect;
    // Value 4 of 10 covers 0.4 * 400 = 160, so the fill ends at -200 + 160 = -40.
    EXPECT_FLOAT_EQ(fill.size().x, 160);
    EXPECT_FLOAT_EQ(fill.anchoredPosition().x - fill.size().x / 2, -200);
    EXPECT_FLOAT_EQ(slider->handleRect->anchoredPosition().x, -40);

    slider->setMaxValue(2);  // the value follows the range
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(values.back(), 2);
    slider->setInteractable(false);
    // Near the left end, where a working slider would drop to 0, so an unchanged 2 shows that the
    // tap was refused.
    tap({-190, 0});
    EXPECT_EQ(slider->value(), 2);
}

class InputFieldTest : public test::UiFixture {
protected:
    // Label and placeholder are separate texts in the same box; the field shows the typed text in
    // one and hides the other while there is some. The closing frame lets the field run once with
    // both assigned.
    InputFieldTest() {
        GameObject& box = element("Input", canvas, {400, 60});
        box.addComponent<Image>();
        field = &box.addComponent<InputField>();
        label = &element("Text", &box, {380, 60}).addComponent<Text>();
        hint = &element("Placeholder", &box, {380, 60}).addComponent<Text>("키를 입력하세요");
        field->textComponent = label;
        field->placeholder = hint;
        field->onEndEdit.add([this](const std::string& text) { ended.push_back(text); });
        frames();
    }
    // Sent to Input and not to the field, so the text arrives only if the field has focus.
    void type(std::string text) {
        runtime.service<Input>().text(std::move(text));
        frames();
    }
    void key(int keycode) {
        runtime.service<Input>().key(keycode);
        frames();
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndBackspaceDeletesWholeCharacters) {
    type("ignored");
    EXPECT_EQ(field->text(), "");
    tap({0, 0});
    ASSERT_TRUE(field->isFocused());
    type("<b>키");
    type("\r\n1");  // pasted line breaks are dropped
    EXPECT_EQ(field->text(), "<b>키1");
    EXPECT_EQ(label->text(), "<b>키1");
    EXPECT_FALSE(label->richText);  // what is typed shows as typed
    EXPECT_FALSE(hint->gameObject().activeSelf());
    // The first backspace removes the 1 and the second the Korean character, which is three bytes
    // in UTF-8 and must go as one.
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE);
    EXPECT_EQ(field->text(), "<b>");
    key(SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_THAT(ended, ElementsAre("<b>"));
    // Return ended the edit, so later typing no longer reaches the field.
    type("x");
    EXPECT_EQ(field->text(), "<b>");
}

TEST_F(InputFieldTest, LimitEscapeAndTouchElsewhere) {
    field->characterLimit = 3;
    field->setText("ab");
    tap({0, 0});
    type("가나다라");
    // The limit counts characters, not bytes: two letters and one Korean character make 3, and the
    // rest is dropped.
    EXPECT_EQ(field->text(), "ab가");
    key(SDLK_ESCAPE);  // back to the text the edit began with
    EXPECT_EQ(field->text(), "ab");
    tap({0, 0});
    type("c");
    tap({0, 400});  // nothing there: the edit ends
    EXPECT_FALSE(field->isFocused());
    // Escape also ends the edit and reports the restored text; the touch elsewhere reports the
    // text as typed.
    EXPECT_THAT(ended, ElementsAre("ab", "abc"));
    field->setText("");
    EXPECT_TRUE(hint->gameObject().activeSelf());
}

TEST_F(InputFieldTest, WhileFocusedItTakesTheKeysAndTheGesturesBehindHearNone) {
    std::vector<std::string> gestures;
    runtime.service<Input>().gestures().onSwipe.subscribe(
        [&](const SwipeGesture& s) { gestures.push_back(directionName(s.direction)); });
    runtime.service<Input>().gestures().onTap.subscribe([&](const TapGesture&) { gestures.push_back("tap"); });
    tap({0, 0});  // on the field: the UI's touch
    // With the field focused, the arrow key must not be heard as a swipe; the same key after the
    // edit is reported as Left.
    key(SDLK_LEFT);
    EXPECT_TRUE(gestures.empty());
    tap({0, 400});  // elsewhere: the edit ends and the gestures have the touch
    key(SDLK_LEFT);
    EXPECT_THAT(gestures, ElementsAre("tap", "Left"));
}

class ScrollTest : public test::UiFixture {
protected:
    // Both pivots sit at the top edge, so the content hangs down from the view's top. It is 600
    // high in a view of 200, which leaves 400 to scroll. The row with the button fills the top
    // 100, from -100 to 0.
    ScrollTest() {
        GameObject& view = element("Scroll", canvas, {200, 200});
        view.addComponent<RectMask>();
        view.getComponent<RectTransform>()->setPivot({0.5f, 1});  // y from -200 to 0
        GameObject& list = element("Content", &view, {200, 600});
        list.getComponent<RectTransform>()->setPivot({0.5f, 1});
        list.addComponent<Image>();
        scroll = &view.addComponent<ScrollContent>();
        scroll->content = list.getComponent<RectTransform>();
        GameObject& row = element("Row", &list, {200, 100}, {0, -50});
        row.addComponent<Image>();
        auto& button = row.addComponent<Button>();
        button.onClick.add([this] { ++clicks; });
    }
    // Passes through the midpoint so that the drag arrives as two moves, with one frame for each
    // of its four touches.
    void drag(Vec2 from, Vec2 to) {
        touch(TouchPhase::Down, from);
        touch(TouchPhase::Move, lerp(Vec3(from), Vec3(to), 0.5f).xy());
        touch(TouchPhase::Move, to);
        touch(TouchPhase::Up, to);
    }
    // How far the content has moved up: 0 shows its top and 400 its bottom.
    float y() const { return scroll->anchoredPosition().y; }

    ScrollContent* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollTest, DragsScrollWithinTheContentAndDoNotClick) {
    // Without inertia the content stops with the finger, so the offsets can be compared with the
    // drag lengths.
    scroll->inertia = false;
    drag({0, -150}, {0, -50});  // up by 100 reveals what lies further down
    EXPECT_FLOAT_EQ(y(), 100);
    // Asks for 690 more on top of 100, but is held at 400.
    drag({0, -190}, {0, 500});  // the content's bottom stops at the viewport's bottom
    EXPECT_FLOAT_EQ(y(), 400);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);
    drag({0, -10}, {0, -1000});
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
    drag({-90, -50}, {90, -50});  // a vertical scroll does not move sideways
    EXPECT_FLOAT_EQ(scroll->anchoredPosition().x, 0);
    // The sideways drag began and ended on the row's button without scrolling anything, and still
    // must not count as a click.
    EXPECT_EQ(clicks, 0);
    tap({0, -50});
    EXPECT_EQ(clicks, 1);
    scroll->setNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(y(), 200);
}

TEST_F(ScrollTest, AFlungContentGlidesOnAndStopsAtItsEnd) {
    drag({0, -190}, {0, -100});
    // Inertia is left at its default here, so movement after this point comes from the glide and
    // not from the finger.
    const float released = y();
    frames(5);
    EXPECT_GT(y(), released);
    seconds(3);
    EXPECT_EQ(scroll->velocity(), Vec2{});
    EXPECT_LE(y(), 400);
    const float rest = y();
    frames(10);
    // Compared exactly: once the velocity is zero, not even a small drift is allowed.
    EXPECT_EQ(y(), rest);
}

TEST_F(ScrollTest, TheWheelScrollsTheViewUnderThePointerWithinItsBounds) {
    // Sends the wheel with its own pointer position, so no touch is needed to choose the view.
    auto wheel = [this](Vec2 at, float notches) {
        runtime.service<Input>().wheel(onScreen(at), {0, notches});
        frames();
    };
    wheel({0, -100}, -1);  // towards the user: further down the list
    EXPECT_FLOAT_EQ(y(), ScrollContent::kPixelsPerNotch);
    wheel({0, -100}, -20);
    EXPECT_FLOAT_EQ(y(), 400);
    wheel({0, -100}, 0.5f);  // a touchpad's fraction
    EXPECT_FLOAT_EQ(y(), 400 - ScrollContent::kPixelsPerNotch / 2);
    // The view reaches only from -200 to 0 in y, so a pointer at 300 is above it.
    wheel({0, 300}, 20);  // not over the view: nothing moves
    EXPECT_FLOAT_EQ(y(), 400 - ScrollContent::kPixelsPerNotch / 2);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
