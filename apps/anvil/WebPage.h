#pragma once

#ifdef __EMSCRIPTEN__

#include <string>

#include "engine/store/StoreEvent.h"

namespace anvil {

// A message over the page for a game that cannot start, as the desktop's message box is: an
// element #anvil-notice (role "alert") with the title and the text, lines kept.
void showPageNotice(const std::string& title, const std::string& text);
// The notice of a second tab of the game, which does not start.
void refuseSecondTab(const engine::StoreInUse& inUse);

}  // namespace anvil

#endif
