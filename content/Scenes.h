#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace content {

// The scenes in build order: the intro (index 0), "LoadingScene" (1) and "Main" (2), then the
// developers' "EffectsPreview".
void registerScenes(engine::Runtime& runtime);

void buildIntroScene(engine::Scene& scene);
void buildLoadingScene(engine::Scene& scene);
void buildMainScene(engine::Scene& scene);
void buildEffectsPreviewScene(engine::Scene& scene);

}  // namespace content
