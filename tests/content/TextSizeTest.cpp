// The player's text size on the real main scene: the setting is kept in the store, and at 150 %
// every label shown on every page still fits its rectangle and lies clear of the others (as far
// as it did at the normal size).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "game/shell/TextSizeOption.h"
#include "tests/support/DrawnMainScene.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr float kSlack = 1;                         // device pixels: glyph sizes are whole pixels
constexpr std::array<float, 3> kShare{0, 0.5f, 1};  // of the free room before the text, by alignment

struct Label {
    const engine::Text* text;
    engine::Rect rect;       // the label's rectangle, device pixels
    engine::Rect box;        // where its text is laid out
    engine::Rect normalBox;  // where it is at the normal size
};

bool visible(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (const auto* group = o->getComponent<engine::CanvasGroup>(); group && group->alpha <= 0) return false;
    return object.activeInHierarchy();
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << " " << r.w << "×" << r.h << ")";
    return out.str();
}

class TextSizeTest : public ::testing::Test {
protected:
    engine::Runtime runtime{engine::RuntimeOptions{.seed = 3}};

    void load(int percent) {
        testsupport::loadDrawnMainScene(runtime, kWidth, kHeight,
                                        {.settings = {{std::string(game::kTextSizeKey), percent}}});
        game::applyStoredTextSize(runtime);  // as the game does at start-up
        play(2);
    }

    void play(int frames) {
        for (int i = 0; i < frames; ++i) runtime.tick(1.0 / 60);
    }

    void press(const std::string& name) {
        engine::GameObject* object = runtime.scene().find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->getComponent<engine::Button>()->simulateClick()) << name;
    }

    // The labels on screen with text in a rectangle, laid out as they are drawn.
    std::vector<Label> shownLabels() {
        auto& render = runtime.service<engine::RenderSystem>();
        engine::FontLibrary& fonts = render.device()->fonts();
        std::vector<Label> labels;
        for (engine::Canvas* canvas : render.overlayCanvases())
            for (const engine::Text* text : canvas->gameObject().getComponentsInChildren<engine::Text>()) {
                const engine::GameObject& object = text->gameObject();
                const auto* rect = object.getComponent<engine::RectTransform>();
                if (!text || !rect || text->text().empty() || !text->isActiveAndEnabled() || text->color().a <= 0 ||
                    !visible(object))
                    continue;
                const engine::Affine toDevice = render.toDevice(object);
                const engine::Rect bounds = engine::boundsOf(engine::deviceQuad(toDevice, rect->localRect()));
                if (bounds.w <= 0 || bounds.h <= 0) continue;
                const std::vector<engine::TextRun> runs = text->runs();
                const auto laidOut = [&](float textScale) {
                    const engine::TextStyle style = engine::fittedStyle(
                        fonts, runs, {bounds.w, bounds.h}, text->style(toDevice.uniformScale(), textScale));
                    const engine::Vec2 size =
                        engine::measureText(fonts, runs, style.wrap ? bounds.w : engine::kNoWidthLimit, style);
                    return engine::Rect{bounds.x + (bounds.w - size.x) * kShare[static_cast<size_t>(text->horizontal)],
                                        bounds.y + (bounds.h - size.y) * kShare[static_cast<size_t>(text->vertical)],
                                        size.x, size.y};
                };
                labels.push_back({text, bounds, laidOut(render.textScale()), laidOut(1)});
            }
        return labels;
    }

    void expectLabelsFitAndLieApart(const std::string& page) {
        const std::vector<Label> labels = shownLabels();
        EXPECT_FALSE(labels.empty()) << page;
        for (size_t i = 0; i < labels.size(); ++i) {
            const Label& a = labels[i];
            const std::string name = a.text->gameObject().name();
            // What overflowed its rectangle at the normal size may do so as far, no further.
            EXPECT_TRUE(a.box.w <= std::max(a.rect.w, a.normalBox.w) + kSlack &&
                        a.box.h <= std::max(a.rect.h, a.normalBox.h) + kSlack)
                << page << ": \"" << a.text->text() << "\" on " << name << " is cut off: " << describe(a.box) << " in "
                << describe(a.rect);
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const Label& b = labels[j];
                EXPECT_FALSE(overlap(a.box, b.box) && !overlap(a.normalBox, b.normalBox))
                    << page << ": \"" << a.text->text() << "\" on " << name << " " << describe(a.box) << " overlaps \""
                    << b.text->text() << "\" on " << b.text->gameObject().name() << " " << describe(b.box);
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

TEST_F(TextSizeTest, AtTheLargestSizeEveryPageShowsItsLabelsWholeAndApart) {
    load(150);
    ASSERT_EQ(runtime.service<engine::RenderSystem>().textScale(), 1.5f);
    for (const char* page : {"Page Button Forge", "Page Button Skill", "Page Button Book", "Page Button Shop",
                             "Page Button Option", "Page Button Raid"}) {
        press(page);
        play(90);  // the slide and the page settling
        expectLabelsFitAndLieApart(page);
    }
}

}  // namespace
