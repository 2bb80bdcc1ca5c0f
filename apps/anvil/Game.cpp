/*
 * Puts the game's runtime together in the order its parts need. Scenes are registered and the
 * start scene checked before a store is set; the store is there before the stored text size is
 * applied; the services get their options before start() loads a scene. What the store reports
 * goes to the log and to the notices alike. The free functions choose folders from options,
 * environment variables and fallbacks, in that order. At the end, finalSave() closes a recording
 * and tells whether writes are left unsaved.
 */
#include "apps/anvil/Game.h"

#include <malloc.h>

#include <cstdlib>
#include <random>

#include "content/GameSounds.h"
#include "content/Scenes.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/StateSchema.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/IndexedDbStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/UiEventSystem.h"
#include "game/GameShared.h"
#include "game/data/DataManager.h"
#include "game/cloud/NetWorkSaveLoadManager.h"
#include "game/shell/TextSizeOption.h"

namespace anvil {

// A variable set to an empty string counts as unset. With neither variable the store is a file in
// the working directory.
std::filesystem::path defaultStorePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "anvil/settings.db";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/anvil/settings.db";
    return "anvil-settings.db";
}

std::filesystem::path pictureCachePath() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "anvil/pictures";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache/anvil/pictures";
    return {};
}

// Setting the threshold through mallopt also turns off glibc's own adjusting of it. Requests of
// 131072 bytes and more then get their own mapping as a rule.
void keepBigBuffersOffTheHeap() { mallopt(M_MMAP_THRESHOLD, 128 * 1024); }

namespace {

engine::RuntimeOptions runtimeOptions(const Options& o) {
    engine::RuntimeOptions r;
    r.seed = o.seeded ? o.seed : std::random_device{}();
    r.applicationId = "com.hammeranvil.game";
    r.version = ANVIL_VERSION;
    return r;
}

// The pictures sit where the install put them relative to the game, so that an unpacked or moved
// tree finds its own (the build tree links them there too); else under the prefix built for.
std::filesystem::path installedAssets() {
    // The error_code forms keep a missing /proc or folder from throwing; both lead on to the
    // built-in path.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // The ".." steps are folded as text, without following links.
        const std::filesystem::path beside = (executable.parent_path() / ANVIL_ASSETS_FROM_BINARY).lexically_normal();
        if (std::filesystem::is_directory(beside, error)) return beside;
    }
    return ANVIL_INSTALLED_ASSETS;
}

std::filesystem::path assetsFolder(const Options& o) {
    // The option beats ANVIL_ASSETS, which beats the installed folder; neither of the first two is
    // checked for existence here.
    if (!o.assets.empty()) return o.assets;
    if (const char* env = std::getenv("ANVIL_ASSETS"); env && *env) return env;
    return installedAssets();
}

// The scene to start in, checked before the store is opened: a mistyped name must not touch it.
void checkStartScene(const engine::Runtime& runtime, const std::string& name) {
    // An empty name means scene 0, which start() then loads.
    if (name.empty()) return;
    std::string names;
    for (int i = 0; i < runtime.sceneCount(); ++i) {
        if (runtime.sceneName(i) == name) return;
        names += (i ? ", " : "") + runtime.sceneName(i);
    }
    throw OptionError("--start-scene: there is no scene named '" + name + "'; the scenes are " + names);
}

}  // namespace

Game::Game(const Options& options, const engine::SettingsStore::Values* startStore)
    : options_(options), assets_(assetsFolder(options)), runtime_(runtimeOptions(options)) {
    content::registerScenes(runtime_);
    checkStartScene(runtime_, options.startScene);
    if (options.memoryStore) {
        // The start values are copied, so startStore need not outlive the constructor.
        runtime_.setStore(
            std::make_unique<engine::MemoryStore>(startStore ? *startStore : engine::SettingsStore::Values{}));
    } else {
        // The callback keeps this, so the Game must stay at its address for as long as the store
        // can report.
        const auto report = [this](const engine::StoreEvent& event) {
            runtime_.log().warning(event.message);
            notices_.add(event);
        };
#ifdef __EMSCRIPTEN__
        runtime_.setStore(std::make_unique<engine::IndexedDbStore>(report));
#else
        engine::SqliteStore::Options storeOptions;
        storeOptions.report = report;
        runtime_.setStore(std::make_unique<engine::SqliteStore>(options.storePath.value_or(defaultStorePath().string()),
                                                                 storeOptions));
#endif
    }
    notices_.showIn(runtime_);
    game::applyStoredTextSize(runtime_);        // the intro's labels too
    runtime_.service<engine::UiEventSystem>();  // the UI hears touches before anything else
    auto& shared = runtime_.service<game::GameShared>();
    shared.storePageUrl = options.storePage;
    shared.useDebugOverlay = options.debugOverlay;
    configureAds();
    content::addGameSounds(runtime_.service<engine::AudioSystem>().sounds());  // every scene's, the intro's too
    if (!options.cloudUrl.empty()) runtime_.service<game::Util::NetWorkSaveLoadManager>().HOST = options.cloudUrl;
    auto& schema = runtime_.service<engine::StateSchema>();
    game::declarePlayerStateKeys(schema);
    // These fields are read afresh each time they are asked for. Before the first scene is loaded
    // the name is empty, as scene() is asked for only once there is one.
    schema.addField("scene", [this] { return runtime_.hasScene() ? runtime_.scene().name() : std::string(); });
    schema.addField("timeScale", [this] { return runtime_.timeScale(); });
    schema.addField("frame", [this] { return runtime_.frameCount(); });
}

void Game::configureAds() {
    auto* network = dynamic_cast<engine::SimulatedAdNetwork*>(&runtime_.service<engine::Ads>().network());
    // Another network than the simulated one is left as it is.
    if (!network) return;
    // Without a given seed the network keeps its own, rather than the random one the runtime got.
    if (options_.seeded) network->seed(options_.seed);
    network->config().failRate = options_.ads == AdsMode::Fail ? 1 : 0;
    network->config().closesEarly = options_.ads == AdsMode::CloseEarly;
}

void Game::start() {
    // The recorder is made before the scene loads, so that it is there from the first scene on.
    if (options_.record) recorder_ = std::make_unique<ReplayRecorder>(*options_.record, options_, runtime_);
    if (options_.startScene.empty())
        runtime_.loadSceneNow(runtime_.sceneName(0));
    else
        runtime_.loadSceneNow(options_.startScene);
}

bool Game::finalSave() {
    // The recording is ended first, so it is closed whether or not the store can be saved.
    if (recorder_) recorder_->finish();
    runtime_.store().commitAndSync();
    // Writes still pending after the commit are the sign that it failed.
    if (!runtime_.store().hasUnsavedWrites()) return true;
    runtime_.log().warning("the last progress could not be saved");
    return false;
}

}  // namespace anvil
