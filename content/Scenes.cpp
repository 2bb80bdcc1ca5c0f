/*
 * Hands the runtime one build function per scene name, in the order that gives each scene its
 * index.
 */
#include "content/Scenes.h"

namespace content {

void registerScenes(engine::Runtime& runtime) {
    runtime.addScene("Intro", buildIntroScene);
    runtime.addScene("LoadingScene", buildLoadingScene);
    runtime.addScene("Main", buildMainScene);
    runtime.addScene("EffectsPreview", buildEffectsPreviewScene);  // for developers, by --start-scene
}

}  // namespace content
