#pragma once

#include <memory>

#include "content/GameSounds.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiEventSystem.h"

namespace testsupport {

// The main scene as a returning player sees it (no tutorial), on a store in memory, drawn off-screen
// at width × height as a window without a GPU draws it: for the tests and benchmarks of drawing.
// The program must define ANVIL_ASSETS_DIR.
inline void loadDrawnMainScene(engine::Runtime& runtime, int width, int height) {
    auto store = std::make_unique<engine::MemoryStore>();
    store->setInt("__isSkipTutorial_1206", 1);
    runtime.setStore(std::move(store));
    runtime.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    runtime.service<engine::UiEventSystem>();
    content::addGameSounds(runtime.service<engine::AudioSystem>().sounds());
    engine::RenderConfig config;
    config.assetsRoot = ANVIL_ASSETS_DIR;
    runtime.service<engine::RenderSystem>().attach(engine::RenderDevice::offscreen(width, height, config), true);
    content::registerScenes(runtime);
    runtime.loadSceneNow("Main");
}

}  // namespace testsupport
