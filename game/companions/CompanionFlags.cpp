#include "engine/core/Scene.h"
#include "game/Func.h"
#include "game/GameShared.h"
#include "game/companions/CreatureManager.h"
#include "game/companions/SpiritController.h"

namespace game {

// The brazier's flag is shared by every brazier, so it lives in the runtime's shared state.
bool Func::isBrazierWorking() const { return runtime().service<GameShared>().isBrazierWorking; }

bool Func::isSpirit2Action() const {
    const auto* spirits = scene().instance<SpiritController>();
    return spirits && spirits->isSpirit2Action;
}

// Row 0, the egg's, until the creature panel has read the stored level.
int Func::currentCreatureIndex() const {
    const auto* creatures = scene().instance<CreatureManager>();
    return creatures ? creatures->currentCreatureIndex : 0;
}

}  // namespace game
