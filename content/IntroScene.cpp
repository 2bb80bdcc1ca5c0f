#include "content/Builder.h"
#include "content/Scenes.h"
#include "engine/render/Camera.h"
#include "game/shell/SceneFlow.h"

namespace content {

using engine::Vec2;

void buildIntroScene(engine::Scene& scene) {
    Builder b(scene);
    auto& camera = b.object("Main Camera", nullptr, {0, 0, -10});
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>().background = style::kForgeDark;
    b.sprite("Background", nullptr, {0, 0, 0}, "forge/background", {7.2f, 12.8f}, -10);
    b.sprite("Anvil", nullptr, {0, -2.2f, 0}, "forge/anvil", {4.2f, 2.6f}, 1);
    b.sprite("Shield", nullptr, {0, -0.2f, 0}, "sword origin/43", {3.2f, 3.2f}, 2);

    auto& canvas = b.canvas("Canvas");
    b.text("Title", &canvas,
           {.position = {0, 420}, .size = {680, 140}, .text = "망치와 모루", .fontSize = 96, .colour = style::kGold})
        .bold = true;
    b.text("Subtitle", &canvas,
           {.position = {0, 330}, .size = {680, 60}, .text = "HAMMER & ANVIL", .fontSize = 40, .colour = style::kGlow});
    auto& hint = b.text("Hint", &canvas,
                        {.position = {0, -470},
                         .size = {680, 60},
                         .text = "화면을 터치하여 시작하세요",
                         .fontSize = 36,
                         .colour = style::kText});
    hint.shadow = engine::TextShadow{};

    // The whole page is the button; the black cover above it fades in on the way out.
    auto& touch = b.rect("touchPanel", &canvas, {0, 0}, {720, 1280});
    touch.addComponent<engine::Image>("", engine::Color::clear());
    auto& button = touch.addComponent<engine::Button>();
    button.clickSound.clear();
    auto& black = b.panel("blackFadePanel", &canvas, {0, 0}, {720, 1280}, engine::Color::black().withAlpha(0), 0);
    black.raycastTarget = false;

    auto& manager = b.object("SceneManager").addComponent<game::SceneManagerScript>();
    manager.touchPanel = &button;
    manager.blackFadePanel = &black;
    button.onClick.add([&manager] { manager.ClickIntroPage(); });
}

void buildLoadingScene(engine::Scene& scene) {
    Builder b(scene);
    auto& camera = b.object("Main Camera", nullptr, {0, 0, -10});
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>().background = style::kForgeDark;

    auto& canvas = b.canvas("Canvas");
    b.text("Loading", &canvas,
           {.position = {0, 80}, .size = {680, 80}, .text = "불을 지피는 중…", .fontSize = 44, .colour = style::kGlow});
    b.panel("Bar Back", &canvas, {0, -40}, {620, 36}, engine::Color::rgb(0x120b07), 18);
    auto& bar = b.panel("progressBar", &canvas, {0, -40}, {610, 28}, style::kGlow, 0);
    bar.type = engine::Image::Type::Filled;
    bar.setFillMethod(engine::FillMethod::Horizontal);
    bar.setFillAmount(0);
    auto& sword = b.image("progressSword", &canvas, {-300, 0}, {64, 64}, "sword origin/1");
    auto& black = b.panel("blackBack", &canvas, {0, 0}, {720, 1280}, engine::Color::black().withAlpha(0), 0);
    black.raycastTarget = false;

    auto& manager = b.object("LoadingSceneManager").addComponent<game::LoadingSceneManager>();
    manager.isFake = true;
    manager.fakeSec = 1.5f;
    manager.progressBar = &bar;
    manager.progressSword = &sword;
    manager.blackBack = &black;
}

}  // namespace content
