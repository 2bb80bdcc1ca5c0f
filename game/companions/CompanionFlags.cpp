#include "engine/core/Scene.h"
#include "game/Func.h"
#include "game/GameShared.h"
#include "game/companions/CreatureManager.h"

namespace game {

// The brazier's flag is shared by every brazier, so it lives in the runtime's shared state.
bool Func::isBrazierWorking() const { return runtime().service<GameShared>().isBrazierWorking; }

// No spirit acts before the spirits are in the scene.
bool Func::isSpirit2Action() const { return false; }

// Row 0, the egg's, until the creature panel has read the stored level.
int Func::currentCreatureIndex() const {
    const auto* creatures = scene().instance<CreatureManager>();
    return creatures ? creatures->currentCreatureIndex : 0;
}

}  // namespace game
