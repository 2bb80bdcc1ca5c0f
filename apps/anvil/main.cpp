/*
 * Runs the game in one of three ways: a script without a window, a record played back without a
 * window, or a real window. main settles the options and tries the script and record files before
 * it builds the Game, then hands the game to one of the three runs and returns its status. Refused
 * options, unreadable files, replay errors and a store already in use exit with 2; a replay
 * mismatch or another exception exits with 1.
 */
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>

#include "apps/anvil/Game.h"
#include "apps/anvil/HeadlessDriver.h"
#include "apps/anvil/Options.h"
#include "apps/anvil/Replay.h"
#include "apps/anvil/SecondCopy.h"
#include "apps/anvil/StartupReport.h"
#include "apps/anvil/WindowApp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/store/SqliteStore.h"

namespace {

// The end of the headless run is a player closing the window: the store is committed.
int finishHeadless(anvil::Game& game, int status) {
    if (!game.finalSave()) {
        std::cerr << "anvil: the last progress could not be saved\n";
        // Only a status of 0 becomes 1: a script that already ended with, say, 2 keeps its 2.
        if (status == 0) status = 1;
    }
    game.runtime().service<engine::AudioSystem>().setOutput(nullptr);
    return status;
}

int runHeadless(anvil::Game& game, const anvil::Options& options, std::istream& script, anvil::StartupReport& report) {
    engine::Runtime& runtime = game.runtime();
    // Screen size, sound output and drawing device are set before start(), so they are in place
    // when the scene is built.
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
    return finishHeadless(game, status);
}

// Plays the record back without a window; with --until, the script goes on from that frame.
int replayHeadless(anvil::Game& game, const anvil::Options& options, anvil::ReplayPlayer& player,
                   std::istream* script) {
    engine::Runtime& runtime = game.runtime();
    // There is no default size here as in runHeadless: the options must already hold a screen,
    // which is why main passes them through optionsFor first.
    runtime.setScreenSize(*options.screen);
    if (options.render) anvil::attachOffscreenDevice(game, true);
    // Attached before start(), so the player is in place from the first frame on.
    player.attach(runtime, anvil::recordedCommands(game));
    game.start();
    while (!player.done(options.until) && !runtime.quitRequested()) runtime.tick(anvil::HeadlessDriver::kFrame);
    // With --until the playback may stop partway through the record, so the closing step is left
    // to full replays.
    if (!options.until) player.finish();
    // Detached before the script runs, so the driver below carries on the same game without the
    // player.
    player.detach();
    std::cout << nlohmann::json{{"replayed", runtime.frameCount()}, {"digests", player.digestsChecked()}}.dump()
              << '\n';
    int status = 0;
    if (script) status = anvil::HeadlessDriver(game, std::cout).run(*script, std::cerr);
    return finishHeadless(game, status);
}

}  // namespace

int main(int argc, char** argv) {
    anvil::Options options;
    std::unique_ptr<anvil::ReplayPlayer> player;
    try {
        options = anvil::parseOptions({argv + 1, argv + argc});
        if (options.replay) {
            player = std::make_unique<anvil::ReplayPlayer>(*options.replay);
            // Replaces the parsed options before any check below reads them, so help, seed, script
            // and record are all judged on the merged set.
            options = player->optionsFor(options);
        }
    } catch (const anvil::OptionError& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        return 2;
    } catch (const anvil::ReplayError& e) {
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
    // A record replays only with the seed it was made with.
    if (options.record && !options.seeded) {
        options.seed = std::random_device{}();
        options.seeded = true;
    }
    // The script and the record are opened first: a wrong path must not touch the player's store.
    const bool runsScript = options.headless && (!player || options.until);
    // Stays unopened when the script is "-" or no script will run, as in a headless replay without
    // --until.
    std::ifstream file;
    if (runsScript && options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "anvil: cannot read the script " << options.script << '\n';
            return 2;
        }
    }
    // Append mode creates a missing file but leaves the contents of an existing one alone; the
    // temporary stream closes again at once.
    if (options.record && !std::ofstream(*options.record, std::ios::app)) {
        std::cerr << "anvil: cannot write the record " << *options.record << '\n';
        return 2;
    }
    std::istream& script = options.script == "-" ? std::cin : file;
    anvil::StartupReport report(options.startupReport, std::cerr);
    try {
        int status = 0;
        {
            // The game gets a pointer into the player's header, so the player is declared outside
            // this block and outlives it.
            anvil::Game game(options, player ? &player->header().store : nullptr);
            report.mark("game set up (scenes, store, sounds)");
            if (player && options.headless)
                status = replayHeadless(game, options, *player, runsScript ? &script : nullptr);
            else if (options.headless)
                status = runHeadless(game, options, script, report);
            else
                status = anvil::runWindow(game, options, report, player.get());
        }
        // The inner block has ended, so the game is already destroyed and its teardown falls
        // before this mark.
        report.mark("closed");
        return status;
    } catch (const anvil::OptionError& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        return 2;
    } catch (const anvil::ReplayError& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        return 2;
    } catch (const anvil::ReplayMismatch& e) {
        std::cerr << "anvil: the replay differs from the record at " << e.what() << '\n';
        return 1;
    } catch (const engine::StoreInUse& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        if (!options.headless)
            anvil::showRefusal(anvil::kSecondCopyTitle, anvil::secondCopyText(e.file.string(), "이 창은 닫힙니다."));
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "anvil: " << e.what() << '\n';
        return 1;
    }
}
