#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class ObjectPool;
}  // namespace engine

namespace game {

// Takes the next object of a floating-number pool at a world position and writes the text on the
// label of its first child. False when there is no pool, no object or no label.
bool showNumber(engine::ObjectPool* pool, engine::Vec3 position, std::string text);

// The highest level the forge takes sword swordId to. It comes from the id, not from the table's
// maxLv (they differ for the last sword), so the sword book shows this one.
int swordLevelCap(int swordId);

}  // namespace game
