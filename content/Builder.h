#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace content {

// The look shared by every scene.
namespace style {
inline constexpr engine::Color kForgeDark = engine::Color::rgb(0x1d140f);
inline constexpr engine::Color kPanel = engine::Color::rgb(0x2b1d16, 0.92f);
inline constexpr engine::Color kPanelEdge = engine::Color::rgb(0x6b4226);
inline constexpr engine::Color kGlow = engine::Color::rgb(0xff9a3c);
inline constexpr engine::Color kGold = engine::Color::rgb(0xffd24a);
inline constexpr engine::Color kGem = engine::Color::rgb(0x55e6ff);
inline constexpr engine::Color kCritical = engine::Color::rgb(0xff4a3a);
inline constexpr engine::Color kRaid = engine::Color::rgb(0x3a2458);
inline constexpr engine::Color kText = engine::Color::rgb(0xfff4e0);
inline constexpr engine::Color kButton = engine::Color::rgb(0xd9772b);
inline constexpr engine::Color kButtonDark = engine::Color::rgb(0x7a3d17);
inline constexpr float kRadius = 18;
inline constexpr float kLineHeight = 1.32f;  // one line of text, as a multiple of its font size
}  // namespace style

// A label: its rectangle (local to the parent, like every UI position), what it says and how.
struct TextDef {
    engine::Vec2 position;
    engine::Vec2 size;
    std::string text;
    float fontSize = 30;
    engine::Color colour = style::kText;
    engine::HAlign align = engine::HAlign::Center;
    bool bestFit = false;  // one line that shrinks to fit its box
    // Off where neighbours sit too close for a larger text: the box stays as given.
    bool growsTaller = true;
};

// A button: its rectangle, the label (none when empty) and the face colour.
struct ButtonDef {
    engine::Vec2 position;
    engine::Vec2 size;
    std::string label;
    float fontSize = 30;
    engine::Color colour = style::kButton;
};

// Small helpers for building scenes in code: each makes one object with its components.
// Positions are local to the parent (UI: the offset of the element's centre from its parent's
// centre, in logical pixels; world: units).
class Builder {
public:
    explicit Builder(engine::Scene& scene) : scene_(scene) {}
    engine::Scene& scene() const { return scene_; }

    engine::GameObject& object(const std::string& name, engine::GameObject* parent = nullptr,
                               engine::Vec3 position = {});
    engine::SpriteRenderer& sprite(const std::string& name, engine::GameObject* parent, engine::Vec3 position,
                                   const std::string& picture, engine::Vec2 size, int sortingOrder = 0);

    // The camera of a scene outside the main one, looking at the forge picture over the dark.
    engine::SpriteRenderer& forgeBackdrop(const std::string& backgroundName = "Background");
    // An overlay canvas covering the 720×1280 area.
    engine::GameObject& canvas(const std::string& name, int sortingOrder = 0);
    engine::GameObject& rect(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                             engine::Vec2 size);
    engine::Image& panel(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                         engine::Vec2 size, engine::Color color = style::kPanel, float radius = style::kRadius);
    engine::Image& image(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                         engine::Vec2 size, const std::string& picture);
    engine::Text& text(const std::string& name, engine::GameObject* parent, const TextDef& def);
    // A rounded button with a centred label (the label object is named name + " Text").
    engine::Button& button(const std::string& name, engine::GameObject* parent, const ButtonDef& def);

private:
    engine::Scene& scene_;
};

}  // namespace content
