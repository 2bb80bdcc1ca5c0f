#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace anvil {

// How the simulated ad network behaves: every video loads and pays, no video loads, or the viewer
// closes every video halfway (no reward).
enum class AdsMode { Fill, Fail, CloseEarly };

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> storePath;  // default: $XDG_DATA_HOME/anvil/settings.db
    bool memoryStore = false;
    uint64_t seed = 0;
    bool seeded = false;
    std::string startScene;             // default: the intro scene, as in the game
    std::optional<engine::Vec2> screen;  // headless screen, or the window's first size
    std::string script = "-";
    std::optional<std::string> audioOut;
    bool render = false;  // headless: draw every frame off-screen, as the window would
    bool fullscreen = false;
    bool gpu = false;  // window: draw through OpenGL instead of in software
    std::optional<long> quitAfterFrames;  // window: quit after this many frames (start-up timing)
    bool startupReport = false;           // time the start-up's steps on standard error
    std::string assets;
    std::string cloudUrl;  // empty: the game's default
    std::string storePage;      // empty: no version check
    bool debugOverlay = false;  // cheats are for developers: off unless asked for
    AdsMode ads = AdsMode::Fill;
    std::optional<std::string> record;  // write the run down to this file
    std::optional<std::string> replay;  // play this recorded run back, headless unless window
    bool window = false;
    std::optional<long> until;  // replay: stop playing back after this frame, then hand over
};

// A bad command line: the game exits 2 with its message.
struct OptionError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Throws OptionError with a message naming the bad option.
Options parseOptions(const std::vector<std::string>& args);
std::string adsModeName(AdsMode mode);
AdsMode parseAds(const std::string& text);
// The options and the script commands, for --help.
std::string usage();

}  // namespace anvil
