/*
 * Starts the whole game on an in-memory store and drives it frame by frame from the title through
 * the loading scene to the main one, checking timing, sound, popups and the debug overlay on the
 * way. Each test builds its own `Startup`, taps by calling operations by name, then ticks a fixed
 * 1/60 s step until a scene or popup appears. The times compared are therefore simulated seconds,
 * apart from the store page cases, where a real loopback socket answers from its own thread and
 * the loop has to give it real time.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "content/GameSounds.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/Func.h"
#include "game/GameShared.h"
#include "game/data/DataManager.h"
#include "game/devtools/GuiScript.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/VersionChecker.h"
#include "tests/engine/audio/Signal.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {

struct StartupOptions {
    bool debugOverlay = false;
    std::string version = "1.0.0";
    std::string storePage;  // empty: none, so no version check
};

// The game's scenes on the in-memory store, started at the title page as a player's game is.
struct Startup {
    engine::Runtime runtime;
    // The store goes in before any service is asked for, and the shared options are filled before
    // the first scene loads, so whatever starts in that scene already finds them. The closing tick
    // takes the title page past its first frame, so a test's own frame counts begin after it.
    explicit Startup(StartupOptions options = {})
        : runtime(engine::RuntimeOptions{.seed = 7, .version = options.version}) {
        runtime.setStore(std::make_unique<engine::MemoryStore>());
        runtime.service<engine::UiEventSystem>();
        content::addGameSounds(runtime.service<engine::AudioSystem>().sounds());
        auto& shared = runtime.service<game::GameShared>();
        shared.useDebugOverlay = options.debugOverlay;
        shared.storePageUrl = options.storePage;
        content::registerScenes(runtime);
        runtime.loadSceneNow(runtime.sceneName(0));
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(1.0 / 60);
    }
    // Frames until the scene is `name`; the seconds that took, or none within the limit.
    std::optional<double> secondsUntil(const std::string& name, double limit = 10) {
        // The look comes before the tick, so a scene that is already current gives 0. With the
        // default limit there are 600 looks, the last at about 9.98 s.
        for (int i = 0; i < limit * 60; ++i) {
            if (runtime.scene().name() == name) return i / 60.0;
            frames(1);
        }
        return std::nullopt;
    }
    void call(const std::string& operation) { runtime.service<engine::Operations>().call(operation, {}); }
    // Closed popups are inactive, so the lookup has to include them for a test to ask whether they
    // are shown. The result is dereferenced at once: the name must exist in the current scene.
    engine::GameObject& object(const std::string& name) { return *runtime.scene().findIncludingInactive(name); }
    // Null until the loading scene is current, so callers run a frame after `LoadScene` and assert
    // on the result before using it.
    game::LoadingSceneManager* loading() {
        engine::GameObject* found = runtime.scene().find("LoadingSceneManager");
        return found ? found->getComponent<game::LoadingSceneManager>() : nullptr;
    }
};

TEST(TitlePage, ATapDuringTheFadeStartsNothingMore) {
    Startup once, twice;
    once.call("SceneManagerScript.ClickIntroPage");
    twice.call("SceneManagerScript.ClickIntroPage");
    // 45 frames are 0.75 s: the 0.5 s wait and a quarter of the fade, so the panel is already
    // partly opaque.
    twice.frames(45);  // into the fade
    EXPECT_GT(twice.object("blackFadePanel").getComponent<engine::Image>()->color().a, 0);
    twice.call("SceneManagerScript.ClickIntroPage");
    const std::optional<double> single = once.secondsUntil("LoadingScene");
    const std::optional<double> doubled = twice.secondsUntil("LoadingScene");
    ASSERT_TRUE(single && doubled);
    EXPECT_NEAR(*single, 1.5, 0.05);  // 0.5 s of wait, then the 1 s fade
    // The second game's count starts 0.75 s after its first tap, so it should read about 0.75
    // where the first reads 1.5. Had the second tap begun the wait and fade again, it would read
    // about 1.5 and the sum would be 2.25.
    EXPECT_NEAR(*doubled + 0.75, *single, 0.02);
    // Both games now stand at the start of their loading scene, so the remaining times must agree
    // to the frame.
    EXPECT_EQ(twice.secondsUntil("Main"), once.secondsUntil("Main"));
}

TEST(TitlePage, TheTapIsSilentWithEffectSoundsOff) {
    // The pass with sound on shows that the recording does catch the tap; without it the silent
    // pass would prove nothing.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        Startup game;
        const auto wav = std::filesystem::temp_directory_path() / ("anvil-title-" + std::to_string(on) + ".wav");
        auto& audio = game.runtime.service<engine::AudioSystem>();
        audio.setOutput(std::make_unique<engine::WavFileOutput>(wav));
        game.runtime.store().setInt("__isOnEffectSound", on ? 1 : 0);
        game.call("SceneManagerScript.ClickIntroPage");
        game.frames(15);
        // The output is let go before the file is read back, so the samples are not read while the
        // audio system still holds the writer.
        audio.setOutput(nullptr);
        float peak = 0;
        // Samples swing both ways around zero, so the absolute value is what counts as loudness.
        for (float s : engine::test::wavLeftChannel(wav)) peak = std::max(peak, std::abs(s));
        std::filesystem::remove(wav);
        if (on)
            EXPECT_GT(peak, 0.01f);
        else
            EXPECT_EQ(peak, 0);
    }
}

TEST(SceneChain, TheRestartGoesThroughTheTitleAndTheLoadingScreenAgain) {
    Startup game;
    auto& kept = game.runtime.scene().createObject("kept");
    kept.addComponent<game::DontDistroyScript>();
    // Gives the new component a frame to run before the first scene change, which it has to
    // survive.
    game.frames(1);
    game.call("SceneManagerScript.ClickIntroPage");
    ASSERT_TRUE(game.secondsUntil("LoadingScene"));
    ASSERT_TRUE(game.secondsUntil("Main"));
    EXPECT_NE(game.runtime.scene().find("kept"), nullptr);
    // Written after the first pass and read at the end: a restart reloads scenes but must leave
    // the store as it was.
    game.runtime.store().setInt("__userSwordId", 7);
    game.runtime.loadScene(0);  // as the cloud save's restart does
    ASSERT_TRUE(game.secondsUntil("Intro"));
    EXPECT_NE(game.runtime.scene().find("kept"), nullptr);
    game.call("SceneManagerScript.ClickIntroPage");
    ASSERT_TRUE(game.secondsUntil("Main"));
    EXPECT_EQ(game.runtime.store().getInt("__userSwordId", 0), 7);
}

TEST(LoadingScreen, TimedProgressShowsTheGameAfterTheBarAndTheFade) {
    Startup game;
    game::LoadingSceneManager::LoadScene(game.runtime, "Main");
    game.frames(1);
    auto* manager = game.loading();
    ASSERT_NE(manager, nullptr);
    manager->fakeSec = 3;     // before the routine starts, on the loading scene's first frame
    // 183 frames in all, or 3.05 s since the loading scene's first frame.
    game.frames(3 + 3 * 60);  // the routine's first frame, the tweens' first update, then 3 s
    // The bar is full here, yet the scene must not have changed: the fade is still to come.
    EXPECT_EQ(game.runtime.scene().name(), "LoadingScene");
    EXPECT_FLOAT_EQ(manager->progressValue, 1);
    EXPECT_NEAR(game.object("progressSword").transform().localPosition().x, 295, 0.01);
    const std::optional<double> rest = game.secondsUntil("Main");
    ASSERT_TRUE(rest);
    // `rest` counts from frame 183, so it has to be at least 0.95 s for the sum to reach 4.
    EXPECT_GE(3 + 3 / 60.0 + *rest, 4.0);  // and the 1 s fade of the cover
}

TEST(LoadingScreen, RealProgressHoldsAtTheLoadAndRunsToExactlyOne) {
    game::LoadingProgress bar;
    // Two seconds of steps towards a load stuck at 0.45: the bar must come within a thousandth of
    // it and not pass it by more than float rounding.
    for (int i = 0; i < 120; ++i) bar.step(1.0f / 60, 0.45f);
    EXPECT_NEAR(bar.fill, 0.45f, 1e-3);
    EXPECT_LE(bar.fill, 0.45f + 1e-6f);
    float fill = 0;
    int frames = 0;
    // A load of 0.9 is enough for the bar to run to the end. The cap of 120 frames ends the loop
    // if it does not get there.
    while (fill < 1 && frames < 120) {
        fill = bar.step(1.0f / 60, 0.9f);
        ++frames;
    }
    EXPECT_EQ(fill, 1.0f);
    // 60 frames make the second; one more allows for the rounding of 1/60 as it adds up.
    EXPECT_LE(frames, 61);  // the share reaches 1 within a second
}

TEST(LoadingScreen, RealProgressFadesForASecondBeforeTheGame) {
    Startup game;
    game::LoadingSceneManager::LoadScene(game.runtime, "Main");
    game.frames(1);
    ASSERT_NE(game.loading(), nullptr);
    // Set after the scene's first frame, before the routine picks between timed and real progress.
    game.loading()->isFake = false;
    const std::optional<double> took = game.secondsUntil("Main");
    ASSERT_TRUE(took);
    // The lower bound is the fade alone; the upper one leaves 1.5 s for the load and the bar.
    EXPECT_GE(*took, 1.0);
    EXPECT_LT(*took, 2.5);
}

TEST(StoreVersion, ReadFromThePage) {
    struct Case {
        std::string page;
        std::optional<std::string> version;
    };
    // At most six characters count from the first "1.1.": 1.1.12 fills them, while 1.1.9 leaves
    // one over, and that space or line break must not end up in the version. A page that stops
    // short of six gives none, even where the version looks complete.
    const Case cases[] = {
        {R"(<div itemprop="softwareVersion">1.1.12"</div>)", "1.1.12"},
        {"Current Version 1.1.9 Requires Android", "1.1.9"},
        {"version 1.1.9\n", "1.1.9"},
        {"no version here", std::nullopt},
        {"ends with 1.1.", std::nullopt},
        {"1.1.5", std::nullopt},  // fewer than 6 characters from "1.1."
        {"1.1.3 first, then 1.1.42", "1.1.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::storeVersionIn(c.page), c.version) << c.page;
}

TEST(StoreVersion, WithoutAStorePageNothingIsAskedAndNothingShows) {
    Startup game;
    game.frames(120);
    EXPECT_EQ(game.runtime.service<engine::HttpClient>().transfersInFlight(), 0);
    EXPECT_FALSE(game.object("NetwordErrorPopup").activeInHierarchy());
    EXPECT_FALSE(game.object("UpdateNoticePopup").activeInHierarchy());
}

TEST(StoreVersion, AnUnreachablePageShowsTheNetworkNoticeAndTheGameGoesOn) {
    Startup game({.storePage = nettest::closedUrl()});
    // Stops at the frame the popup shows, after 120 frames at the latest.
    for (int i = 0; i < 120 && !game.object("NetwordErrorPopup").activeInHierarchy(); ++i) game.frames(1);
    EXPECT_TRUE(game.object("NetwordErrorPopup").activeInHierarchy());
    EXPECT_FALSE(game.object("UpdateNoticePopup").activeInHierarchy());
    game.call("VersionChecker.AllPopupClose");
    EXPECT_FALSE(game.object("NetwordErrorPopup").activeInHierarchy());
    game.call("SceneManagerScript.ClickIntroPage");
    EXPECT_TRUE(game.secondsUntil("Main"));
}

// Serves one answer to one request on a loopback port, then closes.
class OnePageServer {
public:
    explicit OnePageServer(std::string answer) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which lets the system pick a free one; `getsockname` below reads
        // back which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Listening starts before the constructor returns, so a client may connect at once: the
        // connection waits in the backlog until the thread accepts it.
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 1) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no loopback port");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, answer = std::move(answer)] {
            // The wait is limited to 5 s so that the join in the destructor ends even when no
            // client ever connects.
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, 5000) != 1) return;  // the test gave up on it
            const int client = accept(listener_, nullptr, nullptr);
            std::string request;
            char buffer[1024];
            // The blank line that ends the headers may arrive split over two reads, so the search
            // covers all the text received so far. A closed connection or an error ends the loop
            // too.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            (void)send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        });
    }
    // The thread still uses the listener, so it is joined before the socket is closed. With no
    // request made, this can take the full 5 s.
    ~OnePageServer() {
        thread_.join();
        close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/store/apps/details"; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// The length is the body's size in bytes, which tells the client where the answer ends.
std::string httpAnswer(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(StoreVersion, TheNoticeThePageCalls) {
    struct Case {
        const char* name;
        std::string answer;
        bool update, network;
        std::string versionText;
    };
    // The game runs as 1.1.12, so only the second page names a different version. The 404 page
    // carries a version as well, but the status decides: it must count as a network failure and
    // leave the version text empty.
    const Case cases[] = {
        {"the same version", httpAnswer("200 OK", R"(<span class="htlgb">1.1.12"</span>)"), false, false, ""},
        {"another version", httpAnswer("200 OK", "<span>1.1.9 </span>"), true, false, "구글플레이 스토어 버전 : 1.1.9"},
        {"no version", httpAnswer("200 OK", "<html>nothing</html>"), false, false, ""},
        {"an HTTP error", httpAnswer("404 Not Found", "1.1.9 "), false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the game, so it is destroyed after it.
        OnePageServer server(c.answer);
        Startup game({.version = "1.1.12", .storePage = server.url()});
        auto& transfers = game.runtime.service<engine::HttpClient>();
        // No transfer is in flight before the routine has asked for the page, so the first two
        // frames run regardless; after that the loop lasts as long as the transfer does, up to 300
        // frames.
        for (int i = 0; i < 300 && (i < 2 || transfers.transfersInFlight() > 0); ++i) {
            game.frames(1);
            // Ticks take next to no real time, while the answer comes from another thread over a
            // socket; the pause gives it time to arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        game.frames(2);  // the routine resumes on the frame after the answer
        EXPECT_EQ(game.object("UpdateNoticePopup").activeInHierarchy(), c.update);
        EXPECT_EQ(game.object("NetwordErrorPopup").activeInHierarchy(), c.network);
        EXPECT_EQ(game.object("_StroeTextVersion").getComponent<engine::Text>()->text(), c.versionText);
    }
}

TEST(StoreVersion, TheUpdateNoticeClosesOrQuitsTheGame) {
    Startup game;
    // Opened by hand, so the buttons can be tested without a page to read.
    game.object("UpdateNoticePopup").setActive(true);
    game.call("VersionChecker.AllPopupClose");
    EXPECT_FALSE(game.object("UpdateNoticePopup").activeInHierarchy());
    EXPECT_FALSE(game.runtime.quitRequested());
    game.call("VersionChecker.GameQuit");
    EXPECT_TRUE(game.runtime.quitRequested());
}

TEST(DebugOverlay, ExistsOnlyWhenAskedFor) {
    for (const bool asked : {false, true}) {
        Startup game({.debugOverlay = asked});
        game.runtime.loadSceneNow("Main");
        game.frames(1);
        EXPECT_EQ(game.runtime.scene().find("GuiScript") != nullptr, asked);
    }
}

TEST(DebugOverlay, DrawsNothingInTheTitleAndLoadingScenesAndButtonsOnlyOnTheForge) {
    // Started without the overlay option, so the only `GuiScript` in these two scenes is the one
    // the test adds.
    Startup game;
    for (int index : {0, 1}) {
        game.runtime.loadSceneNow(game.runtime.sceneName(index));
        auto& gui = game.runtime.scene().createObject("overlay").addComponent<game::GuiScript>();
        game.frames(1);
        EXPECT_FALSE(gui.drawsReadouts()) << index;
        EXPECT_FALSE(gui.drawsButtons()) << index;
    }
    Startup main({.debugOverlay = true});
    main.runtime.loadSceneNow("Main");
    main.frames(1);
    auto* gui = main.runtime.scene().find("GuiScript")->getComponent<game::GuiScript>();
    auto* func = main.runtime.scene().instance<game::Func>();
    EXPECT_TRUE(gui->drawsReadouts());
    for (auto [page, buttons] : {std::pair{game::Func::PAGE::REINFORCE, true},
                                 {game::Func::PAGE::RAID, false},
                                 {game::Func::PAGE::TUTORIAL, false}}) {
        // The page is set directly and asked about with no frame between, so the answer has to
        // follow the current page at once.
        func->currentPage = page;
        EXPECT_EQ(gui->drawsButtons(), buttons) << game::Func::nameOf(page);
    }
    const std::vector<std::string> lines = gui->readoutLines();
    ASSERT_EQ(lines.size(), 43u);  // y 130 to 970 in steps of 20
    EXPECT_EQ(lines[34], "● msg : ");
    EXPECT_EQ(lines[9], " ◆ User userSkillID_03Lv : 0");

    // The power lines add the base and the skill level beyond the int range of either.
    auto* data = main.runtime.scene().instance<game::DataManager>();
    // 2147483647 + 5 = 2147483652 and 2147483647 + 99999 = 2147583646: both sums pass the int
    // maximum, so they must be made in a wider type or they would wrap.
    data->setManualHammering(INT32_MAX);
    data->setUserSkillID_01Lv(5);
    data->setAutoHammering(INT32_MAX);
    data->setUserSkillID_05Lv(99'999);
    EXPECT_EQ(gui->readoutLines()[1], " --- Manual Hammering Power : 2147483652");
    EXPECT_EQ(gui->readoutLines()[2], " --- Auto Hammering Power : 2147583646");
}

TEST(DebugOverlay, CheatsAreOperationsAScriptCanCall) {
    Startup game({.debugOverlay = true});
    game.runtime.loadSceneNow("Main");
    game.frames(1);
    auto& ops = game.runtime.service<engine::Operations>();
    auto& store = game.runtime.store();
    ops.call("GuiScript.SetOldGoldMedal100", {});
    // The fallback is 0, so a key that was not written fails the check as well.
    EXPECT_EQ(store.getInt("__goldMedal", 0), 100);
    // Every button in turn; the spirits' and the candy's operations are reported, not fatal, where
    // this build lacks them.
    for (const auto& button : game::GuiScript::cheatButtons())
        for (const auto& action : button.actions) action.invoke(game.runtime);
    // These are the values left once every button has run in turn, each on top of what the earlier
    // ones stored.
    EXPECT_EQ(store.getInt("__userSwordId", 0), 40);
    EXPECT_EQ(store.getInt("__currentStageId", 0), 29);
    EXPECT_EQ(store.getInt("__creatureHatchingRemainSec", 0), 5);
    EXPECT_EQ(store.getInt("__isBuySpirit_1", 0), 1);
    EXPECT_EQ(store.getInt("__isBuySpirit_2", 0), 1);
    EXPECT_EQ(store.getInt("__isBuySpirit_3", 0), 1);
    // The reset has to remove the key, not just zero it, hence `hasKey` where `getInt` could not
    // tell the two apart.
    ops.call("GameManagerScript.DataAllReset", {});
    EXPECT_FALSE(store.hasKey("__userSwordId"));
}

}  // namespace
