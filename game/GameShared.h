#pragma once

#include <string>

#include "engine/core/Runtime.h"

namespace game {

// State the game shares between all instances of a class: one per Runtime, never a C++ static.
class GameShared : public engine::Service {
public:
    explicit GameShared(engine::Runtime&) {}

    bool isBrazierWorking = false;
    bool isExistBoxYet = false;  // a box of the box event waits on the forge
    int currentPAGE_STATUS = 0;  // NewPageController::PAGE_STATUS
    int beforePAGE_STATUS = 0;
    std::string nextScene;  // what the loading scene loads next
    // Settings of the command line, read by the scenes as they are built.
    std::string storePageUrl;      // the store version check's page; empty: no check
    bool useDebugOverlay = false;  // the developer overlay exists only when asked for
    // While a run recorded without the overlay is replayed: read-outs only, for its cheat buttons
    // would take touches that reached the game in the record.
    bool debugOverlayWatchesOnly = false;
};

}  // namespace game
