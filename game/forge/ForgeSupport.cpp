/*
 * Puts a text on a pooled floating number, going from pool to object to first child to label and
 * giving false at the first missing link.
 */
#include "game/forge/ForgeSupport.h"

#include "engine/pool/ObjectPool.h"
#include "engine/ui/Text.h"

namespace game {

bool showNumber(engine::ObjectPool* pool, engine::Vec3 position, std::string text) {
    engine::GameObject* number = pool ? pool->next(position) : nullptr;
    engine::GameObject* label = number ? number->child(0) : nullptr;
    auto* labelText = label ? label->getComponent<engine::Text>() : nullptr;
    if (!labelText) return false;
    labelText->setText(std::move(text));
    return true;
}

}  // namespace game
