// The game in a browser page: the window mode on the page's canvas, its progress in the browser's
// store, its pictures and fonts in the page's data. A second tab of the game is refused.
#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>

#include "apps/anvil/Game.h"
#include "apps/anvil/Options.h"
#include "apps/anvil/StartupReport.h"
#include "apps/anvil/WebPage.h"
#include "apps/anvil/WindowApp.h"
#include "engine/store/StoreEvent.h"

namespace {

// The page address's ?seed=N, as --seed N: the tests play the page as they play the headless game.
EM_JS(char*, anvil_page_seed, (), {
    const seed = new URLSearchParams(location.search).get('seed');
    return seed === null ? 0 : stringToNewUTF8(seed);
});

void takeSeed(anvil::Options& options) {
    char* text = anvil_page_seed();
    if (!text) return;
    const std::string seed(text);
    std::free(text);
    const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), options.seed);
    if (error == std::errc{} && end == seed.data() + seed.size() && !seed.empty())
        options.seeded = true;
    else
        std::cerr << "anvil: the page's seed must be a non-negative integer, not '" << seed << "'\n";
}

}  // namespace

int main() {
    // The page's data holds the pictures here, and the fonts where Debian installs them.
    auto* options = new anvil::Options;
    options->assets = "/assets";
    takeSeed(*options);
    try {
        auto* report = new anvil::StartupReport(options->startupReport, std::cerr);
        auto* game = new anvil::Game(*options);
        return anvil::runWindow(*game, *options, *report);
    } catch (const engine::StoreInUse& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        anvil::refuseSecondTab(e);
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        return 1;
    }
}
