#pragma once

#include "apps/anvil/Game.h"

namespace anvil {

// The game in a real SDL2 window: portrait, resizable, F11 full screen, mouse and touch as
// touches; Escape or closing the window quits with the store committed.
int runWindow(Game& game, const Options& options);

}  // namespace anvil
