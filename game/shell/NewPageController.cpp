#include "game/shell/NewPageController.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Operations.h"
#include "engine/core/Scene.h"
#include "engine/core/StateSchema.h"
#include "game/GameShared.h"
#include "game/shell/UiManagerScript.h"

namespace game {

void NewPageController::awake() {
    scene().registerInstance(*this);
    auto& operations = runtime().service<engine::Operations>();
    operations.add<int>(*this, "NewPageController.OpenPopupCountChange", [this](int change) { OpenPopupCountChange(change); });
    operations.add<int>(*this, "NewPageController.SetCurrentPAGE_STATUS", [this](int index) { SetCurrentPAGE_STATUS(index); });
    // Read through the scene, so the field stays valid after this scene is gone.
    engine::Runtime& rt = runtime();
    rt.service<engine::StateSchema>().addField("openPopupCount", [&rt]() -> engine::StateValue {
        const auto* controller = rt.hasScene() ? rt.scene().instance<NewPageController>() : nullptr;
        return int64_t{controller ? controller->openPopupCount : 0};
    });
}

void NewPageController::OpenPopupCountChange(int change) {
    // Bindings only ever pass ±1; a runaway count stops at the int range rather than overflowing.
    openPopupCount = static_cast<int>(std::clamp<int64_t>(int64_t{openPopupCount} + change, INT_MIN, INT_MAX));
    runtime().log().info([&] { return "openPopupCount : " + std::to_string(openPopupCount); });
    // The buff's label waits while a popup covers the forge; the last one closing lets it catch up on
    // the next frame, since a popup also closes as its scene goes away, with the label.
    if (openPopupCount == 0) startRoutine(CoBuffLabelCatchUp());
}

engine::Routine NewPageController::CoBuffLabelCatchUp() {
    co_await engine::nextFrame();
    if (auto* hud = scene().instance<UiManagerScript>()) hud->RefreshDisplayRemainDateTime();
}

void NewPageController::SetCurrentPAGE_STATUS(int enumIndex) {
    // ETC and numbers outside the enum are ignored, so this method can store only REINFORCE or
    // RAID. The before status is left as it is.
    if (enumIndex == static_cast<int>(PAGE_STATUS::REINFORCE) || enumIndex == static_cast<int>(PAGE_STATUS::RAID))
        runtime().service<GameShared>().currentPAGE_STATUS = enumIndex;
}

NewPageController::PAGE_STATUS NewPageController::currentPAGE_STATUS() const {
    return static_cast<PAGE_STATUS>(runtime().service<GameShared>().currentPAGE_STATUS);
}

NewPageController::PAGE_STATUS NewPageController::beforePAGE_STATUS() const {
    return static_cast<PAGE_STATUS>(runtime().service<GameShared>().beforePAGE_STATUS);
}

// A scene without a controller counts as having no popup open. The test is for non-zero, so a
// negative count would hold gameplay back as well.
bool isPopupOpen(const engine::Scene& scene) {
    const auto* pages = scene.instance<NewPageController>();
    return pages && pages->openPopupCount != 0;
}

}  // namespace game
