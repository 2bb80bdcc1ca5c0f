#include "game/forge/ForgeSupport.h"

#include "engine/pool/ObjectPool.h"
#include "engine/ui/Text.h"
#include "game/shell/NewPageController.h"

namespace game {

bool isPopupOpen(const engine::Scene& scene) {
    const auto* pages = scene.instance<NewPageController>();
    return pages && pages->openPopupCount != 0;
}

bool showNumber(engine::ObjectPool* pool, engine::Vec3 position, std::string text) {
    engine::GameObject* number = pool ? pool->next(position) : nullptr;
    engine::GameObject* label = number ? number->child(0) : nullptr;
    auto* labelText = label ? label->getComponent<engine::Text>() : nullptr;
    if (!labelText) return false;
    labelText->setText(std::move(text));
    return true;
}

}  // namespace game
