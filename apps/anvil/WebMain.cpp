// The game in a browser page: the window mode on the page's canvas, its progress in the browser's
// store, its pictures and fonts in the page's data. A second tab of the game is refused.
#include <iostream>

#include "apps/anvil/Game.h"
#include "apps/anvil/Options.h"
#include "apps/anvil/StartupReport.h"
#include "apps/anvil/WebPage.h"
#include "apps/anvil/WindowApp.h"
#include "engine/store/StoreEvent.h"

int main(int argc, char** argv) {
    // The page's arguments (web/shell.html: the cloud on the page's origin, a seed from the
    // address) read as the desktop's options are.
    auto* options = new anvil::Options;
    try {
        *options = anvil::parseOptions({argv + 1, argv + argc});
    } catch (const anvil::OptionError& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        return 2;
    }
    // The page's data holds the pictures here, and the fonts where Debian installs them.
    options->assets = "/assets";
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
