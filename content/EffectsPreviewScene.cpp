/*
 * Builds the scene for looking through the game's effects one at a time. Over the forge backdrop,
 * one canvas holds the effect's name, two arrows, an instructions panel and the quit question. The
 * GameManager component is added last, because it needs a pointer to the finished name label as
 * well as the table of effect prefabs.
 */
#include "content/Builder.h"
#include "content/MainSceneParts.h"
#include "content/MainSceneValues.h"
#include "content/Prefabs.h"
#include "content/Scenes.h"
#include "game/devtools/EffectsPreview.h"

namespace content {

namespace {
namespace values = mainscene::effectspreview;

// Makes one arrow: a panel whose PreviewArrow carries the step, -1 for left and 1 for right. Half
// the height as corner radius gives fully rounded ends.
engine::Image& arrow(Builder& b, engine::GameObject& canvas, const char* name, engine::Vec2 at, float direction,
                     const char* label) {
    // Not a UI target: the preview hears the press itself.
    engine::Image& face = b.panel(name, &canvas, at, values::kArrowSize, style::kButton, values::kArrowSize.y / 2);
    face.raycastTarget = false;
    face.gameObject().addComponent<game::PreviewArrow>().direction = direction;
    // The label is a child at (0, 0) with the face's own size, so it stays centred if the arrow
    // moves.
    b.text(std::string(name) + " Text", &face.gameObject(),
           {.position = {0, 0}, .size = values::kArrowSize, .text = label, .fontSize = values::kArrowFont})
        .raycastTarget = false;
    return face;
}
}  // namespace

void buildEffectsPreviewScene(engine::Scene& scene) {
    Builder b(scene);
    b.forgeBackdrop("BG");

    auto& canvas = b.canvas("Canvas");
    // No text is given, so the label starts out empty.
    auto& name = b.text("text_fx_name", &canvas,
                        {.position = values::kNamePosition,
                         .size = values::kNameSize,
                         .fontSize = values::kNameFont,
                         .colour = style::kGold});
    name.raycastTarget = false;
    arrow(b, canvas, "UI-arrow-left", values::kLeftArrow, -1, "◀");
    arrow(b, canvas, "UI-arrow-right", values::kRightArrow, 1, "▶");
    auto& instructions = b.panel("Instructions", &canvas, values::kInstructionsPosition, values::kInstructionsSize);
    instructions.raycastTarget = false;
    b.text("Instructions Text", &instructions.gameObject(),
           {.position = {0, 0},
            .size = values::kInstructionsSize,
            .text = std::string(values::kInstructions),
            .fontSize = values::kInstructionsFont})
        .raycastTarget = false;
    mainscene::buildQuitQuestion(b, canvas);

    // Both fields are filled after addComponent returns, so the component's constructor cannot use
    // them. The label is held by plain pointer and must outlive every use the preview makes of it.
    auto& preview = b.object("GameManager").addComponent<game::GameManager>();
    preview.text_fx_name = &name;
    preview.effects = {{"hitEffect", prefabs::hitEffect()},     {"raidHitEffect", prefabs::raidHitEffect()},
                       {"levelUp", prefabs::levelUp()},         {"medalSparkle", prefabs::medalSparkle()},
                       {"flyingMedal", prefabs::flyingMedal()}, {"swordChange", prefabs::swordChange()}};
}

}  // namespace content
