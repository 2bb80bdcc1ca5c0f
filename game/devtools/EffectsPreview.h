#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace engine {
class Text;
}

namespace game {

// An arrow of the effects preview: told "Go" when it is used, it nudges itself that way.
class PreviewArrow : public engine::Component {
public:
    float direction = 1;  // +1 right, -1 left
    void Go();
};

// The effects preview of the developers' scene: a press on the background plays the selected effect
// there, the arrows (or z / left and x / right) choose another, space plays it at the origin.
class GameManager : public engine::Component, private engine::InputListener {
public:
    struct Effect {
        std::string name;
        engine::Prefab prefab;
    };

    engine::Text* text_fx_name = nullptr;
    std::vector<Effect> effects;  // the templates, set in the scene
    int index_fx = 0;

    void checkScene(engine::SceneCheck& check) const override;

    void Next();
    void Previous();
    // Plays the selected effect at a point of the world.
    void Spawn(engine::Vec3 at);
    // What a press at a screen point does.
    void PressAt(engine::Vec2 screenPoint);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool onTouch(const engine::TouchEvent& event) override;
    bool onKey(const engine::KeyEvent& event) override;
    void go(const char* arrowName);
    void refreshLabel();
    // Whether the object of that name is under the pointer: a UI element by its rectangle on the
    // screen, a world object by its sprite's rectangle.
    bool hits(const char* name, engine::Vec2 screenPoint, engine::Vec2 worldPoint) const;
};

}  // namespace game
