/*
 * Builds scene objects in layers, each helper adding components to what a simpler one made. Every
 * helper ends up in object(), which has the scene create the object and then sets its local
 * position. UI elements go through rect(), so they have a RectTransform before their Image or Text
 * is added; a button is a panel with a Button on the same object and, if labelled, a text child.
 * Helpers that return a component still give access to its object through gameObject(), which is
 * how callers nest further elements.
 */
#include "content/Builder.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Viewport.h"
#include "game/shell/TextSizeOption.h"

namespace content {

using engine::Vec2;
using engine::Vec3;

engine::GameObject& Builder::object(const std::string& name, engine::GameObject* parent, Vec3 position) {
    engine::GameObject& o = scene_.createObject(name, parent);
    o.transform().setLocalPosition(position);
    return o;
}

engine::SpriteRenderer& Builder::sprite(const std::string& name, engine::GameObject* parent, Vec3 position,
                                        const std::string& picture, Vec2 size, int sortingOrder) {
    auto& r = object(name, parent, position).addComponent<engine::SpriteRenderer>(picture, size);
    r.setSortingOrder(sortingOrder);
    return r;
}

engine::SpriteRenderer& Builder::forgeBackdrop(const std::string& backgroundName) {
    engine::GameObject& camera = object("Main Camera", nullptr, {0, 0, -10});
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>().background = style::kForgeDark;
    // At 7.2 by 12.8 units the picture has the same 9:16 shape as the 720×1280 canvas. Sorting
    // order -10 puts it below sprites left at the default 0. The caller gets this sprite, not the
    // camera.
    return sprite(backgroundName, nullptr, {0, 0, 0}, "forge/background", {7.2f, 12.8f}, -10);
}

engine::GameObject& Builder::canvas(const std::string& name, int sortingOrder) {
    // With no parent, the local position is the scene position, so the canvas centre sits at (360,
    // 640). Children are offset from there: one at (0, 0) lands mid-screen.
    engine::GameObject& o = object(name, nullptr,
                                   {engine::Viewport::kLogicalWidth / 2, engine::Viewport::kLogicalHeight / 2, 0});
    o.addComponent<engine::Canvas>(engine::Canvas::Mode::Overlay, sortingOrder);
    o.addComponent<engine::RectTransform>(Vec2{engine::Viewport::kLogicalWidth, engine::Viewport::kLogicalHeight});
    return o;
}

engine::GameObject& Builder::rect(const std::string& name, engine::GameObject* parent, Vec2 position, Vec2 size) {
    engine::GameObject& o = object(name, parent, position);
    o.addComponent<engine::RectTransform>(size);
    return o;
}

engine::Image& Builder::panel(const std::string& name, engine::GameObject* parent, Vec2 position, Vec2 size,
                              engine::Color color, float radius) {
    auto& image = rect(name, parent, position, size).addComponent<engine::Image>("", color);
    image.cornerRadius = radius;
    return image;
}

engine::Image& Builder::image(const std::string& name, engine::GameObject* parent, Vec2 position, Vec2 size,
                              const std::string& picture) {
    auto& image = rect(name, parent, position, size).addComponent<engine::Image>(picture);
    image.preserveAspect = true;
    return image;
}

engine::Text& Builder::text(const std::string& name, engine::GameObject* parent, const TextDef& def) {
    // At least one line of the largest text size tall, so that the box lets a larger text grow; the
    // text sits on the box's middle line, so the extra height changes nothing at the normal size.
    const float tallest =
        def.growsTaller ? def.fontSize * style::kLineHeight * static_cast<float>(game::kTextSizes.back()) / 100 : 0;
    // Only the height can grow. A font size of 30 needs 39.6 for a line at 100 percent, and 59.4
    // if the last entry of kTextSizes were 150, so that entry must be the largest. With
    // growsTaller off, tallest is 0 and the given height stands.
    auto& label = rect(name, parent, def.position, {def.size.x, std::max(def.size.y, tallest)})
                      .addComponent<engine::Text>(def.text, def.fontSize, def.colour);
    label.horizontal = def.align;
    label.vertical = engine::VAlign::Middle;
    label.bestFit = def.bestFit;
    label.outline = engine::TextOutline{2, engine::Color::rgb(0x140c08, 0.9f)};
    return label;
}

engine::Button& Builder::button(const std::string& name, engine::GameObject* parent, const ButtonDef& def) {
    // The corner radius follows the height, replacing the panel's default: a face 90 tall gets
    // corners of 30.
    engine::Image& back = panel(name, parent, def.position, def.size, def.colour, def.size.y / 3);
    engine::GameObject& o = back.gameObject();
    auto& button = o.addComponent<engine::Button>();
    // The label's box can be taller than the face, so as a raycast target it could take presses
    // meant for the button or land outside it.
    if (!def.label.empty())
        text(name + " Text", &o, {.size = def.size, .text = def.label, .fontSize = def.fontSize}).raycastTarget = false;
    return button;
}

}  // namespace content
