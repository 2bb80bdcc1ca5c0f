#pragma once

#include <string>

#include "apps/anvil/Game.h"
#include "apps/anvil/StartupReport.h"

namespace anvil {

// The game in a real SDL2 window: portrait, resizable, F11 full screen, mouse and touch as
// touches; Escape closes the topmost popup (the game asks before quitting), closing the window quits
// with the store committed. The start-up's steps are
// marked on the report. With a replay the window plays it back, the player's own input unheard,
// and closes at its end; with --until the player takes over at that frame.
int runWindow(Game& game, const Options& options, StartupReport& report, ReplayPlayer* replay = nullptr);
// A message box for a game that cannot start, such as a second copy on one settings file.
void showRefusal(const std::string& title, const std::string& text);

}  // namespace anvil
