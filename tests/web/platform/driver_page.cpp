// The game with no window in a page, as `anvil --headless` runs it, with anvil.command on it:
// driver.html?OPTIONS takes the headless options (URL-encoded, "&" between words), e.g.
// driver.html?--memory-store&--seed&7&--start-scene&Main; without --memory-store the game keeps its
// progress in the browser store. window.driverReady is true once the first frame has run,
// 'refused' in a second tab.
#include <emscripten.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/anvil/Game.h"
#include "apps/anvil/HeadlessDriver.h"
#include "apps/anvil/Options.h"
#include "apps/anvil/WebDriverBinding.h"
#include "apps/anvil/WebPage.h"

EM_JS(char*, page_arguments, (), {
    const words = location.search.slice(1).split("&").filter(Boolean).map(decodeURIComponent).join("\n");
    const size = lengthBytesUTF8(words) + 1;
    const text = _malloc(size);
    stringToUTF8(words, text, size);
    return text;
});

int main() {
    std::vector<std::string> args;
    char* words = page_arguments();
    std::istringstream lines(words);
    free(words);
    for (std::string word; std::getline(lines, word);) args.push_back(word);
    try {
        anvil::Options options = anvil::parseOptions(args);
        auto* game = new anvil::Game(options);
        game->runtime().setScreenSize(options.screen.value_or(engine::Vec2{720, 1280}));
        game->start();
        game->runtime().tick(anvil::HeadlessDriver::kFrame);  // the first frame, as the driver shows it
        (new anvil::WebDriverBinding(*game))->install();
        EM_ASM({ window.driverReady = true; });
    } catch (const engine::StoreInUse& e) {
        anvil::refuseSecondTab(e);
        EM_ASM({ window.driverReady = 'refused'; });
    } catch (const std::exception& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        EM_ASM({ window.driverReady = 'failed'; });
    }
    return 0;
}
