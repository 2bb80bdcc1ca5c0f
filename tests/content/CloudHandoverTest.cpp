/*
 * Checks that once a save, restore or wipe has handed the game's data over, the running game
 * leaves the store alone until it restarts. Each case starts its operation on a full main scene,
 * waits for the restart countdown, takes a copy of the store and compares it after each frame
 * until the title scene loads. It then enters the main scene again and expects the store to
 * change. The cloud is a local server with one fixed answer, so real network time and simulated
 * frame time run side by side.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "content/GameSounds.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiEventSystem.h"
#include "game/cloud/DataConverter.h"
#include "game/cloud/NetWorkSaveLoadManager.h"
#include "game/data/DataManager.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {

using engine::SettingsStore;
using nettest::httpAnswer;
using nettest::LoopbackServer;

// Copies every key with its value, so two moments can be compared whole. The dereference relies on
// each key having just come from keys().
SettingsStore::Values snapshot(const SettingsStore& store) {
    SettingsStore::Values all;
    for (const std::string& key : store.keys()) all.emplace(key, *store.find(key));
    return all;
}

// The whole main scene as the game builds it, past its tutorial, with every timer and routine of
// the game running (the creature's egg counts down its hatching), on the in-memory store.
struct Game {
    engine::Runtime runtime{engine::RuntimeOptions{.seed = 7}};

    // The store goes in before the tutorial flag is written to it, and the cloud address and the
    // scenes are set before Main loads and its routines start.
    explicit Game(const std::string& cloudUrl) {
        runtime.setStore(std::make_unique<engine::MemoryStore>());
        runtime.store().setInt("__isSkipTutorial_1206", 1);
        runtime.service<engine::UiEventSystem>();
        content::addGameSounds(runtime.service<engine::AudioSystem>().sounds());
        runtime.service<game::Util::NetWorkSaveLoadManager>().HOST = cloudUrl;
        content::registerScenes(runtime);
        runtime.loadSceneNow("Main");
        seconds(3);  // the egg has begun counting
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.tick(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame, so 3 s gives 180 frames even if the product falls
    // slightly short.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    void call(const std::string& operation, engine::OperationArgs args = {}) {
        runtime.service<engine::Operations>().call(operation, args);
    }
    // Frames until the restart countdown shows, the cloud's answer awaited as the driver's settle
    // awaits it; at most 10 s.
    void untilTheCountdown() { until("descRestartPopup"); }
    void until(const char* popupName) {
        auto& http = runtime.service<engine::HttpClient>();
        // The limit is wall-clock time, since the answer comes over a real connection while a
        // frame advances only game time. Running out returns silently, so the caller has to check
        // that the popup is there.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!shown(popupName) && std::chrono::steady_clock::now() < until) {
            // Waits on the open transfer, so that game time does not race ahead of the answer.
            if (http.transfersInFlight() > 0) http.waitForActivity(16);
            frames(1);
        }
    }
    bool counting() const { return shown("descRestartPopup"); }
    bool shown(const char* popupName) const {
        const engine::GameObject* popup = runtime.scene().findIncludingInactive(popupName);
        return popup && popup->activeInHierarchy();
    }
};

struct HandoverCase {
    const char* name;
    std::string answer;  // the cloud's body; empty: no cloud
    std::function<void(Game&)> start;
};

// A record unlike what the device holds, as another device saved it.
std::string anotherDevicesRecord() {
    game::DataConverter record;
    record.userSwordId = 12;
    record.currentStageId = 4;
    record.goldMedal = 777;
    record.creatureHatchingRemainSec = 90;
    return record.toJson();
}

TEST(CloudHandover, TheGameOnScreenWritesNothingFromTheHandoverToTheRestart) {
    const HandoverCase cases[] = {
        {"save", "thekey", [](Game& g) { g.call("DataSaveAndLoad.ClickBtnFinalSave"); }},
        {"restore", anotherDevicesRecord(),
         [](Game& g) {
             // Restoring takes two steps: the record is fetched first, and the confirmation can be
             // clicked only once its popup shows.
             g.call("DataSaveAndLoad.DataLoad", {std::string("thekey")});
             g.until("restoreConfirmPopup");
             g.call("DataSaveAndLoad.ClickBtnRestoreConfirm");
         }},
        {"wipe", "", [](Game& g) { g.call("DataSaveAndLoad.ClickBtnGameRefresh"); }},
    };
    for (const HandoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the game so that it is destroyed after it, and the game never outlives
        // the server it talks to.
        std::unique_ptr<LoopbackServer> server;
        if (!c.answer.empty())
            server = std::make_unique<LoopbackServer>(
                [answer = c.answer](const nettest::Request&) { return httpAnswer(200, answer); });
        Game g(server ? server->url() : "");
        g.runtime.store().setString("__gem", "5");  // progress of the game handed over
        c.start(g);
        g.untilTheCountdown();
        ASSERT_TRUE(g.counting());
        const SettingsStore::Values handedOver = snapshot(g.runtime.store());
        // At most 300 frames, 5 s of game time. The frame that leaves Main is compared too, which
        // catches a write made on the way out.
        for (int i = 0; i < 5 * 60 && g.runtime.scene().name() == "Main"; ++i) {
            g.frames(1);
            ASSERT_EQ(snapshot(g.runtime.store()), handedOver) << "after " << i + 1 << " frames of the countdown";
        }
        ASSERT_EQ(g.runtime.scene().name(), "Intro");

        // The next game writes again.
        g.call("SceneManagerScript.ClickIntroPage");
        for (int i = 0; i < 10 * 60 && g.runtime.scene().name() != "Main"; ++i) g.frames(1);
        ASSERT_EQ(g.runtime.scene().name(), "Main");
        g.seconds(3);
        // A store that had stopped accepting writes for good would pass the checks above; this one
        // tells it apart.
        EXPECT_NE(snapshot(g.runtime.store()), handedOver);
    }
}

}  // namespace
