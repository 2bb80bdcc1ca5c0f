#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/GameSounds.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiEventSystem.h"

namespace testsupport {

// Whether each tick draws and presents the frame, as a window does, or only an explicit draw does,
// as a benchmark that times its own draw needs (else it would time a second, unchanged frame).
enum class Drawing { EveryTick, WhenAsked };

struct DrawnSceneOptions {
    Drawing drawing = Drawing::EveryTick;
    std::vector<std::pair<std::string, int>> settings;  // stored before the scene loads (a later stage…)
};

// The main scene as a returning player sees it (no tutorial), on a store in memory, drawn off-screen
// at width × height as a window without a GPU draws it: for the tests and benchmarks of drawing.
// The program must define ANVIL_ASSETS_DIR.
inline void loadDrawnMainScene(engine::Runtime& runtime, int width, int height, const DrawnSceneOptions& options = {}) {
    auto store = std::make_unique<engine::MemoryStore>();
    store->setInt("__isSkipTutorial_1206", 1);
    for (const auto& [key, value] : options.settings) store->setInt(key, value);
    runtime.setStore(std::move(store));
    runtime.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    runtime.service<engine::UiEventSystem>();
    content::addGameSounds(runtime.service<engine::AudioSystem>().sounds());
    engine::RenderConfig config;
    config.assetsRoot = ANVIL_ASSETS_DIR;
    runtime.service<engine::RenderSystem>().attach(engine::RenderDevice::offscreen(width, height, config),
                                                    options.drawing == Drawing::EveryTick);
    content::registerScenes(runtime);
    runtime.loadSceneNow("Main");
}

}  // namespace testsupport
