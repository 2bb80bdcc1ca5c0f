#include "game/Func.h"
#include "game/GameShared.h"

namespace game {

// The brazier's flag is shared by every brazier, so it lives in the runtime's shared state.
bool Func::isBrazierWorking() const { return runtime().service<GameShared>().isBrazierWorking; }

// No spirit or creature acts before the companions are in the scene.
bool Func::isSpirit2Action() const { return false; }

int Func::currentCreatureIndex() const { return 0; }

}  // namespace game
