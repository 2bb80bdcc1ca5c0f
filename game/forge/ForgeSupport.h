#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class ObjectPool;
class Scene;
}  // namespace engine

namespace game {

// Gameplay acts only while no popup is open over the page.
bool isPopupOpen(const engine::Scene& scene);

// Takes the next object of a floating-number pool at a world position and writes the text on the
// label of its first child. False when there is no pool, no object or no label.
bool showNumber(engine::ObjectPool* pool, engine::Vec3 position, std::string text);

}  // namespace game
