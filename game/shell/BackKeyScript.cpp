#include "game/shell/BackKeyScript.h"

#include <ranges>

#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"
#include "game/shell/PopupBehaviours.h"

namespace game {

void BackKeyScript::awake() {
    auto& ops = runtime().service<engine::Operations>();
    ops.add(*this, "BackKeyScript.OpenQuitQuestion", [this] { OpenQuitQuestion(); });
    ops.add(*this, "BackKeyScript.CloseQuitQuestion", [this] { CloseQuitQuestion(); });
    ops.add(*this, "BackKeyScript.Quit", [this] { Quit(); });
}

void BackKeyScript::checkScene(engine::SceneCheck& check) const { check.require(*this, "quitQuestion", quitQuestion); }

// After the UI, whose focused input field takes Escape to cancel its edit.
void BackKeyScript::onEnable() { runtime().service<engine::Input>().addListener(*this, engine::InputLayer::Ui); }

void BackKeyScript::onDisable() { runtime().service<engine::Input>().removeListener(*this); }

bool BackKeyScript::onKey(const engine::KeyEvent& event) {
    if (!event.isBack()) return false;
    if (event.repeat) return true;
    // The overlay canvases from the top one down; within one, what draws last lies on top.
    const std::vector<engine::Canvas*> canvases = runtime().service<engine::RenderSystem>().overlayCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        engine::Canvas* canvas = *it;
        const Found found = pressTopmostBackButton(canvas->gameObject());
        if (found != Found::Nothing) return true;
    }
    OpenQuitQuestion();
    return true;
}

// Children draw over their parent and later siblings over earlier ones, so they are searched first.
// A page or popup on its way out (its group no longer takes touches) is passed over.
BackKeyScript::Found BackKeyScript::pressTopmostBackButton(engine::GameObject& object) {
    if (!object.activeSelf()) return Found::Nothing;
    if (auto* group = object.getComponent<engine::CanvasGroup>(); group && !group->blocksRaycasts)
        return Found::Nothing;
    for (size_t i = object.childCount(); i-- > 0;) {
        engine::GameObject& child = *object.child(i);
        if (auto* nested = child.getComponent<engine::Canvas>();
            nested && nested->mode == engine::Canvas::Mode::Overlay)
            continue;  // searched as a canvas of its own
        if (const Found found = pressTopmostBackButton(child); found != Found::Nothing) return found;
    }
    if (object.getComponent<BackButton>()) {
        auto* button = object.getComponent<engine::Selectable>();
        if (button && button->simulateClick()) return Found::Pressed;
    }
    return object.getComponent<OpenPopupReporter>() ? Found::Blocked : Found::Nothing;
}

void BackKeyScript::OpenQuitQuestion() {
    if (!quitQuestion || quitQuestion->isVisible()) return;
    applyPauseRule(runtime(), true);
    quitQuestion->show();
}

void BackKeyScript::CloseQuitQuestion() {
    if (quitQuestion) quitQuestion->hide();
}

void BackKeyScript::Quit() { runtime().quit(); }

}  // namespace game
