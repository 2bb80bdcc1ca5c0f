// The game in a browser page: the window mode, on the page's canvas, with the pictures, fonts and
// sounds packed into the page's data.
#include <iostream>

#include "apps/anvil/Game.h"
#include "apps/anvil/Options.h"
#include "apps/anvil/StartupReport.h"
#include "apps/anvil/WindowApp.h"

int main() {
    // The page's data holds the pictures here, and the fonts where Debian installs them.
    auto* options = new anvil::Options;
    options->assets = "/assets";
    // Progress stays in memory until the page has a store of its own.
    options->memoryStore = true;
    try {
        auto* report = new anvil::StartupReport(options->startupReport, std::cerr);
        auto* game = new anvil::Game(*options);
        return anvil::runWindow(*game, *options, *report);
    } catch (const std::exception& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        return 1;
    }
}
