#pragma once

// The parts the main scene is built from; each fills the fields of the components it serves.

#include <string>

#include "content/Builder.h"
#include "engine/pool/ObjectPool.h"

namespace game {
class Func;
class UiManagerScript;
class OptionScript;
}  // namespace game

namespace content::mainscene {

// The forge at x 0: backdrop, anvil, the shield, the hit positions and the forge's pools.
void buildForgeWorld(Builder& b, game::Func& func, game::UiManagerScript& hud);
// The raid at x −15: backdrop, the boss of each stage and the swords left behind.
void buildRaidWorld(Builder& b, game::Func& func, game::UiManagerScript& hud);
// The HUD over the world: the counters with their pools, the page bar, the forge and raid pages.
void buildHud(Builder& b, engine::GameObject& canvas, game::Func& func, game::UiManagerScript& hud);
// The panels laid over the world: skills, sword book, shop, options.
void buildPanels(Builder& b, engine::GameObject& canvas, game::Func& func, game::UiManagerScript& hud,
                 game::OptionScript& options);

// A page or panel shown and hidden by name, registered in Func::pages under its page number.
engine::GameObject& page(Builder& b, engine::GameObject& canvas, game::Func& func, int number,
                         const std::string& name);
// A rounded panel with a rim: the named object draws the rim, its first child the face; what is added
// to the named object later draws over both.
engine::Image& rimmedPanel(Builder& b, const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                           engine::Vec2 size, engine::Color face, engine::Color rim, float radius);
// The pool of a template, on its own object at the world origin.
engine::ObjectPool& pool(Builder& b, const std::string& name, engine::Prefab prefab, int size, bool grows = false);

}  // namespace content::mainscene
