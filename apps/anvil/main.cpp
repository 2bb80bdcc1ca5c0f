#include <fstream>
#include <iostream>

#include "apps/anvil/Game.h"
#include "apps/anvil/HeadlessDriver.h"
#include "apps/anvil/Options.h"
#include "apps/anvil/StartupReport.h"
#include "apps/anvil/WindowApp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/store/SqliteStore.h"

namespace {

int runHeadless(anvil::Game& game, const anvil::Options& options, std::istream& script, anvil::StartupReport& report) {
    engine::Runtime& runtime = game.runtime();
    runtime.setScreenSize(options.screen.value_or(engine::Vec2{720, 1280}));
    if (options.audioOut)
        runtime.service<engine::AudioSystem>().setOutput(std::make_unique<engine::WavFileOutput>(*options.audioOut));
    if (options.render) anvil::attachOffscreenDevice(game, true);
    anvil::keepBigBuffersOffTheHeap();
    game.start();
    report.mark("scene built");

    anvil::HeadlessDriver driver(game, std::cout);
    int status = driver.run(script, std::cerr);
    report.mark("script");
    // The end of the script is a player closing the window: the store is committed.
    if (!game.finalSave()) {
        std::cerr << "anvil: the last progress could not be saved\n";
        if (status == 0) status = 1;
    }
    runtime.service<engine::AudioSystem>().setOutput(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    anvil::Options options;
    try {
        options = anvil::parseOptions({argv + 1, argv + argc});
    } catch (const anvil::OptionError& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << anvil::usage();
        return 0;
    }
    if (options.version) {
        std::cout << "anvil " << ANVIL_VERSION << '\n';
        return 0;
    }
    // The script is opened first: a wrong path must not touch the player's store.
    std::ifstream file;
    if (options.headless && options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "anvil: cannot read the script " << options.script << '\n';
            return 2;
        }
    }
    anvil::StartupReport report(options.startupReport, std::cerr);
    try {
        int status = 0;
        {
            anvil::Game game(options);
            report.mark("game set up (scenes, store, sounds)");
            status = options.headless ? runHeadless(game, options, options.script == "-" ? std::cin : file, report)
                                      : anvil::runWindow(game, options, report);
        }
        report.mark("closed");
        return status;
    } catch (const anvil::OptionError& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        return 2;
    } catch (const engine::StoreInUse& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        if (!options.headless)
            anvil::showRefusal("이미 실행 중입니다",
                               "이 저장 파일로 게임이 이미 실행 중입니다:\n" + e.file.string() + "\n\n이 창은 닫힙니다.");
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        return 1;
    }
}
