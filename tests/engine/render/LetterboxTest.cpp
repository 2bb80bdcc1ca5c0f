#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

// Fills a square far larger than the screen around its object, as the world's backdrops reach past
// the game area.
class HugeFill : public Renderable {
public:
    void draw(DrawContext& context) override {
        context.device.fillQuad(deviceQuad(context.toDevice, {-1000, -1000, 2000, 2000}), color());
    }
};

struct Case {
    Vec2 screen;
    float bottomInset;
};

class LetterboxTest : public test::OffscreenFixture, public ::testing::WithParamInterface<Case> {};

// Whatever the screen's shape, and above the banner's strip, the game area is centred and neither
// the world nor a UI element reaching past it shows in the bars: they are the letterbox colour alone.
TEST_P(LetterboxTest, TheBarsBesideTheCentredGameAreaShowNothingOfTheGame) {
    const Case c = GetParam();
    Runtime runtime;
    runtime.addScene("S", [](Scene& scene) {
        GameObject& camera = scene.createObject("Camera");
        camera.addComponent<Camera>().background = Color::rgb(0x203040);
        scene.createObject("World").addComponent<HugeFill>().setColor(Color::rgb(0xff0000));
        GameObject& canvas = scene.createObject("Canvas");
        canvas.transform().setLocalPosition({Viewport::kLogicalWidth / 2, Viewport::kLogicalHeight / 2, 0});
        canvas.addComponent<Canvas>();
        GameObject& wide = scene.createObject("Wide", &canvas);
        wide.addComponent<RectTransform>(Vec2{3000, 200});
        wide.addComponent<Image>("", Color::rgb(0x00ff00));
    });
    runtime.setScreenSize(c.screen);
    runtime.setBottomInset(c.bottomInset);
    runtime.loadSceneNow("S");
    auto& render = runtime.service<RenderSystem>();
    render.attach(makeDevice(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y)), false);
    render.drawFrame();
    const PixelImage image = render.device()->readPixels();

    const Rect area = render.viewport().deviceArea();
    const float barsLeft = area.x, barsRight = c.screen.x - area.x - area.w;
    EXPECT_NEAR(barsLeft, barsRight, 1);
    const float barsTop = area.y, barsBottom = c.screen.y - c.bottomInset - area.y - area.h;
    EXPECT_NEAR(barsTop, barsBottom, 1);

    const auto level = [](float channel) { return static_cast<std::uint8_t>(std::lround(channel * 255)); };
    const Rgba8 letterbox{level(render.letterbox.r), level(render.letterbox.g), level(render.letterbox.b), 255};
    const int middleY = static_cast<int>(area.y + area.h / 2);  // on the wide UI element
    for (int y : {2, middleY, static_cast<int>(c.screen.y) - 2})
        for (int x = 0; x < image.width; ++x) {
            const bool inside =
                x >= area.x + 1 && x < area.x + area.w - 1 && y >= area.y + 1 && y < area.y + area.h - 1;
            const bool outside =
                x < area.x - 1 || x >= area.x + area.w + 1 || y < area.y - 1 || y >= area.y + area.h + 1;
            if (outside) {
                ASSERT_EQ(image.at(x, y), letterbox) << "at " << x << ", " << y;
            } else if (inside) {
                ASSERT_NE(image.at(x, y), letterbox) << "at " << x << ", " << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LetterboxTest,
                         ::testing::Values(Case{{1280, 720}, 0},       // landscape: bars left and right
                                           Case{{918, 1632}, 127.5f},  // the banner's strip takes height
                                           Case{{720, 1600}, 0}));     // taller than 9:16: bars above and below

}  // namespace
}  // namespace engine
