#include "content/Builder.h"
#include "content/Scenes.h"
#include "engine/render/Camera.h"

namespace content {

void buildMainScene(engine::Scene& scene) {
    Builder b(scene);
    auto& camera = b.object("Main Camera", nullptr, {0, 0, -10});
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>().background = style::kForgeDark;
    b.sprite("Background", nullptr, {0, 0, 0}, "forge/background", {7.2f, 12.8f}, -10);
    auto& canvas = b.canvas("Canvas");
    b.text("Title", &canvas, {0, 0}, {680, 100}, "대장간", 64, style::kGold);
}

}  // namespace content
