// The player's text size on the real main scene: the setting is kept in the store; at 150 % every
// label shown on every page and popup still fits its rectangle, lies clear of the others (as far
// as it did at the normal size) and really is drawn at about that size where its box has room; and
// the key field's caret follows the text as it is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/shell/TextSizeOption.h"
#include "tests/support/DrawnMainScene.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr float kSlack = 1;  // device pixels: glyph sizes are whole pixels
// A text with room in its box is drawn at least this share of the size asked for (glyph sizes are
// whole pixels, and small ones round further from the exact size).
constexpr float kReachTolerance = 0.06f;

// The labels that stay smaller than the size asked for, because their box cannot grow: each with
// what holds it (a name ending in a space stands for all the labels it begins).
constexpr std::array<std::string_view, 11> kWithoutRoom{
    "txtSwordLvAndName",        // between the counters and the power lines
    "txtManualHammeringPower",  // the three power lines, one right under the other
    "txtAutoHammeringPower",
    "txtAttackDamage",
    "Skill Name ",  // a skill's row: its name over two lines of description, the rows close together
    "Skill Desc ",
    "txtDesc2",                // the creature's longer description, two lines between the first one and the bar
    "btnFeed Label",           // beside its icon, as wide as the button leaves
    "Shop Buy Price ",         // a four-digit price, likewise
    "Option Cloud Load Text",  // a button as wide as the cloud row leaves it
    "Cloud Save Title",        // on the title plate, as wide as the plate's picture
};

bool withoutRoom(const std::string& name) {
    return std::ranges::any_of(kWithoutRoom, [&](std::string_view held) {
        return held.ends_with(' ') ? name.starts_with(held) : name == held;
    });
}

struct Label {
    const engine::Text* text;
    engine::Rect rect;       // the label's rectangle, device pixels
    engine::Rect box;        // where its text is laid out
    engine::Rect normalBox;  // where it is at the normal size
    float grown = 1;         // its drawn size over the one at the normal size
};

bool visible(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (const auto* group = o->getComponent<engine::CanvasGroup>(); group && group->alpha <= 0) return false;
    return object.activeInHierarchy();
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x + kSlack >= outer.x && inner.y + kSlack >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << " " << r.w << "×" << r.h << ")";
    return out.str();
}

class TextSizeTest : public ::testing::Test {
protected:
    engine::Runtime runtime{engine::RuntimeOptions{.seed = 3}};

    // A player well on: a few skills, a sword with its page in the book, a companion with its panel.
    void load(int percent) {
        testsupport::loadDrawnMainScene(runtime, kWidth, kHeight,
                                        {.settings = {{std::string(game::kTextSizeKey), percent},
                                                      {"__userSwordId", 7},
                                                      {"__userSkillID_01Lv", 4},
                                                      {"__userSkillID_03Lv", 12},
                                                      {"__currentCreatureLv", 4}}});
        game::applyStoredTextSize(runtime);  // as the game does at start-up
        play(2);
    }

    void play(int frames) {
        for (int i = 0; i < frames; ++i) runtime.tick(1.0 / 60);
    }

    void press(const std::string& name) {
        engine::GameObject* object = runtime.scene().find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->getComponent<engine::Selectable>()->simulateClick()) << name;
    }

    void type(const std::string& text) {
        runtime.service<engine::Input>().text(text);
        play(1);
    }

    // Where a label's text is drawn, device pixels.
    engine::Text::Placement placement(const engine::Text& text, float textScale) {
        auto& render = runtime.service<engine::RenderSystem>();
        return text.placement(*render.device(), render.deviceRect(text.gameObject()),
                              render.toDevice(text.gameObject()).uniformScale(), textScale);
    }

    // The labels in view with text in a rectangle (on the screen and inside the masks over them), of
    // the popup if one is given, laid out as they are drawn.
    std::vector<Label> shownLabels(const engine::GameObject* popup) {
        auto& render = runtime.service<engine::RenderSystem>();
        std::vector<const engine::Text*> texts;
        const auto take = [&](const engine::GameObject& root) {
            std::ranges::copy(root.getComponentsInChildren<engine::Text>(), std::back_inserter(texts));
        };
        if (popup)
            take(*popup);
        else
            for (engine::Canvas* canvas : render.overlayCanvases()) take(canvas->gameObject());
        std::vector<Label> labels;
        for (const engine::Text* text : texts) {
            const engine::GameObject& object = text->gameObject();
            if (!object.getComponent<engine::RectTransform>() || text->text().empty() || !text->isActiveAndEnabled() ||
                text->color().a <= 0 || !visible(object))
                continue;
            const engine::Rect bounds = render.deviceRect(object);
            if (bounds.w <= 0 || bounds.h <= 0 || !inView(object, bounds)) continue;
            const engine::Text::Placement grown = placement(*text, render.textScale());
            const engine::Text::Placement normal = placement(*text, 1);
            labels.push_back({text, bounds, grown.block, normal.block, grown.style.scale / normal.style.scale});
        }
        return labels;
    }

    bool inView(const engine::GameObject& object, const engine::Rect& bounds) {
        auto& render = runtime.service<engine::RenderSystem>();
        if (!inside(bounds, {0, 0, kWidth, kHeight})) return false;
        for (const engine::GameObject* o = object.parent(); o; o = o->parent())
            if (o->getComponent<engine::RectMask>() && !inside(bounds, render.deviceRect(*o))) return false;
        return true;
    }

    void expectLabelsGrownWholeAndApart(const std::string& screen, const engine::GameObject* popup) {
        const float textScale = runtime.service<engine::RenderSystem>().textScale();
        const std::vector<Label> labels = shownLabels(popup);
        EXPECT_FALSE(labels.empty()) << screen;
        for (size_t i = 0; i < labels.size(); ++i) {
            const Label& a = labels[i];
            const std::string name = a.text->gameObject().name();
            const std::string what = screen + ": \"" + a.text->text() + "\" on " + name;
            // What overflowed its rectangle at the normal size may do so as far, no further.
            EXPECT_TRUE(a.box.w <= std::max(a.rect.w, a.normalBox.w) + kSlack &&
                        a.box.h <= std::max(a.rect.h, a.normalBox.h) + kSlack)
                << what << " is cut off: " << describe(a.box) << " in " << describe(a.rect);
            if (!withoutRoom(name)) {
                EXPECT_GE(a.grown, textScale * (1 - kReachTolerance))
                    << what << " is drawn at " << std::lround(a.grown * 100) << " % in " << describe(a.rect);
            }
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const Label& b = labels[j];
                EXPECT_FALSE(overlap(a.box, b.box) && !overlap(a.normalBox, b.normalBox))
                    << what << " " << describe(a.box) << " overlaps \"" << b.text->text() << "\" on "
                    << b.text->gameObject().name() << " " << describe(b.box);
            }
        }
    }
};

TEST_F(TextSizeTest, IsADeviceSettingTheOptionPageChangesAndRefusesOtherSizes) {
    load(100);
    auto& render = runtime.service<engine::RenderSystem>();
    EXPECT_EQ(render.textScale(), 1);
    press("Page Button Option");
    play(30);
    press("Option Text Size 125%");
    EXPECT_EQ(runtime.store().getInt(game::kTextSizeKey), 125);
    EXPECT_EQ(render.textScale(), 1.25f);
    EXPECT_FALSE(runtime.scene().find("Option Text Size 125%")->getComponent<engine::Button>()->interactable());
    runtime.service<engine::Operations>().call("TextSizeOption.SetTextSize", {140});
    EXPECT_EQ(runtime.store().getInt(game::kTextSizeKey), 125);
    EXPECT_EQ(render.textScale(), 1.25f);
}

TEST_F(TextSizeTest, AnUnknownStoredSizeReadsAsTheNormalOne) {
    load(175);
    EXPECT_EQ(runtime.service<engine::RenderSystem>().textScale(), 1);
}

// Each screen: what a player presses to reach it from the forge (or the operation that opens it),
// and the popup it opens (its dimmer hides what lies behind: only its own labels count).
struct Screen {
    const char* name;
    std::vector<std::string> presses;
    const char* popup = nullptr;
    const char* operation = nullptr;
};

TEST_F(TextSizeTest, AtTheLargestSizeEveryScreenShowsItsLabelsFullSizeWholeAndApart) {
    const std::vector<Screen> screens{
        {"forge", {}},
        {"skills", {"Page Button Skill"}},
        {"sword book", {"Page Button Book"}},
        {"sword detail", {"Page Button Book", "Book Picture 7"}, "Popup 4 Sword Book Detail"},
        {"shop", {"Page Button Shop"}},
        {"options", {"Page Button Option"}},
        {"cloud save", {"Page Button Option", "Option Cloud Save"}, "finalSavePopup"},
        {"cloud load", {"Page Button Option", "Option Cloud Load"}, "finalLoadPopup"},
        {"raid", {"Page Button Raid"}},
        {"creature panel", {"btnCreature"}, "Popup Creature"},
        {"brazier question", {"btnBrazier"}, "Popup Brazier"},
        {"roadmap", {"Page Button Raid", "roadmap"}, "Popup Roadmap"},
        {"quit question", {}, "Popup Quit Ask", "BackKeyScript.OpenQuitQuestion"},
    };
    for (const Screen& screen : screens) {
        load(150);
        ASSERT_EQ(runtime.service<engine::RenderSystem>().textScale(), 1.5f);
        for (const std::string& name : screen.presses) {
            press(name);
            play(90);  // the slide or the popup settling
        }
        if (screen.operation) {
            runtime.service<engine::Operations>().call(screen.operation, {});
            play(90);
        }
        expectLabelsGrownWholeAndApart(screen.name, screen.popup ? runtime.scene().find(screen.popup) : nullptr);
    }
}

TEST_F(TextSizeTest, TheKeyFieldsCaretStandsRightAfterTheTypedTextAtEverySize) {
    for (const int percent : game::kTextSizes) {
        load(percent);
        press("Page Button Option");
        play(30);
        press("Option Cloud Load");
        play(30);
        press("input");
        const auto& text = *runtime.scene().find("input Text")->getComponent<engine::Text>();
        auto& render = runtime.service<engine::RenderSystem>();
        for (const char* typed :
             {"a", "b", "c", "d", "e", " ", "f", "g", "h", "i", "j", " ", "k", "l", "m", "n", "o"}) {
            type(typed);
            const engine::Rect block = placement(text, render.textScale()).block;
            const engine::Rect caret = render.deviceRect(*runtime.scene().find("Caret"));
            const std::string what = std::to_string(percent) + " %, \"" + text.text() + "\"";
            EXPECT_NEAR(caret.center().x, block.x + block.w, 2) << what;
            EXPECT_NEAR(caret.center().y, block.y + block.h / 2, 2) << what;
            EXPECT_GE(caret.h, block.h * 0.8f) << what;
        }
    }
}

}  // namespace
