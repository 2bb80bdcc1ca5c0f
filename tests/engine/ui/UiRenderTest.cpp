#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using test::NearColor;

// Half-size screen: one device pixel per two logical ones; device y runs down from the top.
class UiRenderTest : public test::UiFixture {
protected:
    UiRenderTest() {
        runtime.setScreenSize({360, 640});
        runtime.service<RenderSystem>().attach(RenderDevice::offscreen(360, 640, {assets.path(), {}, {}}), false);
    }
    static Vec2 device(Vec2 canvasPoint) { return {(canvasPoint.x + 360) / 2, (640 - canvasPoint.y) / 2}; }

    test::TempDir assets;
};

TEST_F(UiRenderTest, RoundedPanelPieAndKoreanLabelOnACanvas) {
    GameObject& panel = element("Panel", canvas, {600, 300}, {0, 300});
    auto& plate = panel.addComponent<Image>(std::string{}, Color::rgb(0xc06020));
    plate.cornerRadius = 40;
    auto& label = element("Label", &panel, {600, 300}).addComponent<Text>("망치와 <color=#ffd040>모루</color>", 64);
    label.bold = true;
    label.horizontal = HAlign::Center;
    label.vertical = VAlign::Middle;
    label.outline = TextOutline{3, Color::black()};

    GameObject& pie = element("Pie", canvas, {200, 200}, {-150, -150});
    auto& fill = pie.addComponent<Image>();
    fill.type = Image::Type::Filled;
    fill.setFillMethod(FillMethod::Radial360);
    fill.setFillOrigin(2);  // from the top, clockwise: the right half
    fill.setFillAmount(0.5f);

    GameObject& disabled = element("Disabled", canvas, {200, 200}, {150, -150});
    disabled.addComponent<Image>();
    disabled.addComponent<Button>().setInteractable(false);
    frames();

    const auto file = assets.path() / "ui.png";
    runtime.service<RenderSystem>().screenshot(file);
    ASSERT_TRUE(std::filesystem::exists(file));
    const PixelImage frame = runtime.service<RenderSystem>().device()->readPixels();

    const Rgba8 background{0, 0, 0, 255};
    auto at = [&](Vec2 canvasPoint) {
        const Vec2 p = device(canvasPoint);
        return frame.at(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_THAT(at({-270, 300}), NearColor(Rgba8{0xc0, 0x60, 0x20, 255}));
    EXPECT_THAT(at({-296, 446}), NearColor(background));  // cut off by the rounded corner
    EXPECT_THAT(at({0, -150}), NearColor(background));  // between the pie and the disabled button
    EXPECT_THAT(at({-100, -150}), NearColor(Rgba8{255, 255, 255, 255}));
    EXPECT_THAT(at({-200, -150}), NearColor(background));
    const Rgba8 greyed = at({150, -150});
    EXPECT_LT(greyed.r, 200);
    EXPECT_GT(greyed.r, 40);

    const Vec2 labelTopLeft = device({-300, 450});
    const test::InkCount ink = test::countInk(frame, {labelTopLeft.x, labelTopLeft.y, 300, 150});
    EXPECT_GT(ink.light, 100);  // the glyphs
    EXPECT_GT(ink.dark, 100);   // their outline
}

// Disabled, a coloured button must not pass for a darker enabled one: its face turns grey and its
// label dims with it; enabled again, it looks as before.
TEST_F(UiRenderTest, ADisabledButtonShowsAGreyFaceAndADimmedLabel) {
    GameObject& face = element("Button", canvas, {400, 160});
    face.addComponent<Image>(std::string{}, Color::rgb(0xd9772b));
    auto& button = face.addComponent<Button>();
    auto& label = element("Label", &face, {400, 160}).addComponent<Text>("저장", 80);
    label.bold = true;
    label.horizontal = HAlign::Center;
    label.vertical = VAlign::Middle;
    RenderSystem& render = runtime.service<RenderSystem>();
    const Vec2 labelTopLeft = device({-200, 80});
    const Rect labelArea{labelTopLeft.x, labelTopLeft.y, 200, 80};
    struct Look {
        Rgba8 face;
        int lightInk;
    };
    auto look = [&] {
        frames();
        render.drawFrame();
        const PixelImage frame = render.device()->readPixels();
        const Vec2 edge = device({-185, 0});
        return Look{frame.at(static_cast<int>(edge.x), static_cast<int>(edge.y)),
                    test::countInk(frame, labelArea).light};
    };

    const Look enabled = look();
    EXPECT_THAT(enabled.face, NearColor(Rgba8{0xd9, 0x77, 0x2b, 255}));
    EXPECT_GT(enabled.lightInk, 100);

    button.setInteractable(false);
    const Look disabled = look();
    EXPECT_NEAR(disabled.face.r, disabled.face.b, 2);
    EXPECT_NEAR(disabled.face.g, disabled.face.b, 2);
    EXPECT_EQ(disabled.lightInk, 0);

    button.setInteractable(true);
    const Look again = look();
    EXPECT_THAT(again.face, NearColor(enabled.face));
    EXPECT_EQ(again.lightInk, enabled.lightInk);
}

// Overlay drawers paint over the canvases, by their order, in screenshots and in drawn frames alike.
TEST_F(UiRenderTest, OverlayDrawersPaintOverTheCanvasesByTheirOrder) {
    element("Cover", canvas, {720, 1280}).addComponent<Image>(std::string{}, Color::rgb(0x2040c0));
    frames();
    RenderSystem& render = runtime.service<RenderSystem>();
    // A logical rectangle {x, y (bottom), w, h} filled through the context's mapping.
    auto filler = [](Rect logical, Color color) {
        return [=](const DrawContext& context) {
            context.device.fillQuad(deviceQuad(context.toDevice, logical), color);
        };
    };
    const Rgba8 red{0xe0, 0x20, 0x20, 255}, green{0x20, 0xe0, 0x20, 255}, blue{0x20, 0x40, 0xc0, 255};
    // Added top first: the order, not the adding, stacks them. Both cover the left half, red the bottom half.
    render.addOverlay(OverlayOrder::kDebug, filler({0, 0, 360, 640}, Color::rgb(0xe02020)));
    const auto ad = render.addOverlay(OverlayOrder::kFullScreenAd, filler({0, 0, 360, 1280}, Color::rgb(0x20e020)));

    auto pixel = [&](const PixelImage& image, Vec2 logical) {
        return image.at(static_cast<int>(logical.x / 2), static_cast<int>((1280 - logical.y) / 2));
    };
    render.screenshot(assets.path() / "overlay.png");
    const PixelImage shot = render.device()->readPixels();
    EXPECT_THAT(pixel(shot, {100, 300}), NearColor(red));
    EXPECT_THAT(pixel(shot, {100, 1000}), NearColor(green));
    EXPECT_THAT(pixel(shot, {600, 300}), NearColor(blue));

    render.removeOverlay(ad);
    render.attach(RenderDevice::offscreen(360, 640, {assets.path(), {}, {}}), true);  // as a window draws
    frames();
    const PixelImage drawn = render.device()->readPixels();
    EXPECT_THAT(pixel(drawn, {100, 300}), NearColor(red));
    EXPECT_THAT(pixel(drawn, {100, 1000}), NearColor(blue));
}

}  // namespace
}  // namespace engine
