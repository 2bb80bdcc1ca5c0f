/*
 * Steps through a list of effect prefabs and plays the selected one in the scene. Touches and keys
 * arrive through the input listener and end in the same Next, Previous and Spawn calls, with go
 * nudging the matching arrow beforehand. index_fx is the shared selection: stepping changes it and
 * rewrites the label, and Spawn reads it. Presses are tested against objects found by name, so the
 * names in the scene must match the constants here.
 */
#include "game/devtools/EffectsPreview.h"

#include <SDL_keycode.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneCheck.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr const char* kBackground = "BG";
constexpr const char* kRightArrow = "UI-arrow-right";
constexpr const char* kLeftArrow = "UI-arrow-left";
constexpr const char* kInstructions = "Instructions";
// An effect plays once when it is shown after it was made, then is cleared away.
constexpr float kEffectSeconds = 3;
}  // namespace

// Ending the earlier tweens first keeps quick presses from piling punches on one another. The sign
// of direction turns the nudge: -1 gives an x offset of -0.2.
void PreviewArrow::Go() {
    auto& tweens = runtime().service<engine::TweenManager>();
    tweens.killTweensOf(gameObject(), true);
    tweens.punchPosition(gameObject(), {0.2f * direction, 0, 0}, 0.3f, 6);
}

void GameManager::checkScene(engine::SceneCheck& check) const { check.require(*this, "text_fx_name", text_fx_name); }

void GameManager::start() { refreshLabel(); }

// Beside the UI, before the gesture recogniser, which takes every touch it is offered.
void GameManager::onEnable() { runtime().service<engine::Input>().addListener(*this, engine::InputLayer::Ui); }

void GameManager::onDisable() { runtime().service<engine::Input>().removeListener(*this); }

// The label counts from one while index_fx counts from zero, so index 0 is shown as [1].
void GameManager::refreshLabel() {
    if (!text_fx_name || effects.empty()) return;
    text_fx_name->setText("[" + std::to_string(index_fx + 1) + "] " + effects[static_cast<size_t>(index_fx)].name);
}

void GameManager::Next() {
    if (effects.empty()) return;
    index_fx = (index_fx + 1) % static_cast<int>(effects.size());
    refreshLabel();
}

void GameManager::Previous() {
    if (effects.empty()) return;
    const int count = static_cast<int>(effects.size());
    // Adding count before the modulo keeps the sum from going negative: at index 0 of 5 effects,
    // (0 + 5 - 1) % 5 gives 4, the last one.
    index_fx = (index_fx + count - 1) % count;
    refreshLabel();
}

void GameManager::Spawn(engine::Vec3 at) {
    if (effects.empty()) return;
    engine::GameObject& effect = scene().instantiate(effects[static_cast<size_t>(index_fx)].prefab, nullptr, at);
    // Pooled effects skip the activation that made them: show it once more to play it.
    effect.setActive(false);
    effect.setActive(true);
    scene().destroy(effect, kEffectSeconds);
}

// An arrow that is absent or has no PreviewArrow is skipped, so the keys still change the
// selection without it.
void GameManager::go(const char* arrowName) {
    if (engine::GameObject* arrow = scene().find(arrowName))
        if (auto* script = arrow->getComponent<PreviewArrow>()) script->Go();
}

bool GameManager::hits(const char* name, engine::Vec2 screen, engine::Vec2 p) const {
    const engine::GameObject* object = scene().find(name);
    if (!object) return false;
    // A UI element's rectangle is in device coordinates, so the screen point is converted before
    // the comparison. Points on the edge count as inside.
    if (object->getComponent<engine::RectTransform>()) {
        auto& render = runtime().service<engine::RenderSystem>();
        const engine::Rect rect = render.deviceRect(*object);
        const engine::Vec2 d = render.screenToDevice(screen);
        return d.x >= rect.x && d.x <= rect.x + rect.w && d.y >= rect.y && d.y <= rect.y + rect.h;
    }
    const auto* sprite = object->getComponent<engine::SpriteRenderer>();
    if (!sprite) return false;
    const engine::Vec3 centre = object->transform().position();
    const engine::Vec3 scale = object->transform().lossyScale();
    // The absolute value keeps a mirrored object pressable: a width of 2 at scale -1.5 gives a
    // half width of 1.5.
    const engine::Vec2 half{sprite->size().x * std::abs(scale.x) / 2, sprite->size().y * std::abs(scale.y) / 2};
    return std::abs(p.x - centre.x) <= half.x && std::abs(p.y - centre.y) <= half.y;
}

void GameManager::PressAt(engine::Vec2 screenPoint) {
    engine::Camera* camera = engine::Camera::main(scene());
    if (!camera) return;
    const engine::Vec3 world = camera->screenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    const engine::Vec2 p{world.x, world.y};
    // The front objects first: the arrows and the instructions lie over the background.
    if (hits(kRightArrow, screenPoint, p)) {
        go(kRightArrow);
        Next();
    } else if (hits(kLeftArrow, screenPoint, p)) {
        go(kLeftArrow);
        Previous();
    } else if (hits(kInstructions, screenPoint, p)) {
        // hits has just found an object of this name, so the result of find can be dereferenced.
        scene().destroy(*scene().find(kInstructions));
    } else if (hits(kBackground, screenPoint, p)) {
        // z is set to 0 and not taken from the camera conversion, so that the effect plays in the
        // z = 0 plane.
        Spawn({world.x, world.y, 0});
    }
}

bool GameManager::onTouch(const engine::TouchEvent& event) {
    // Acting on the down phase alone makes one tap step or spawn once.
    if (event.phase == engine::TouchPhase::Down) PressAt(event.position);
    return false;
}

bool GameManager::onKey(const engine::KeyEvent& event) {
    // Key repeats are dropped, so holding a key steps once.
    if (event.repeat) return false;
    switch (event.sdlKeycode) {
    case SDLK_z:
    case SDLK_LEFT:
        go(kLeftArrow);
        Previous();
        return true;
    case SDLK_x:
    case SDLK_RIGHT:
        go(kRightArrow);
        Next();
        return true;
    case SDLK_SPACE: Spawn({0, 0, 0}); return true;
    default: return false;
    }
}

}  // namespace game
