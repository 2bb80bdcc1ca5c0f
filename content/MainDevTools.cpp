/*
 * Adds the debug overlay, with its data and its buttons on, only when GameShared has
 * useDebugOverlay set; otherwise builds nothing.
 */
#include "content/MainSceneParts.h"
#include "game/GameShared.h"
#include "game/devtools/GuiScript.h"

namespace content::mainscene {

void buildDevTools(Builder& b) {
    if (!b.scene().runtime().service<game::GameShared>().useDebugOverlay) return;
    auto& gui = b.object("GuiScript").addComponent<game::GuiScript>();
    gui.useGuiData = true;
    gui.useGuiButton = true;
}

}  // namespace content::mainscene
