#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace anvil {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::string> storePath;  // default: $XDG_DATA_HOME/anvil/settings.db
    bool memoryStore = false;
    uint64_t seed = 0;
    bool seeded = false;
    std::string startScene;             // default: the intro scene, as in the game
    std::optional<engine::Vec2> screen;  // headless screen, or the window's first size
    std::string script = "-";
    std::optional<std::string> audioOut;
    bool fullscreen = false;
    std::string assets;
};

// Throws std::invalid_argument with a message naming the bad option.
Options parseOptions(const std::vector<std::string>& args);
const char* usage();

}  // namespace anvil
