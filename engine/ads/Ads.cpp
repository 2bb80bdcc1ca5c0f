#include "engine/ads/Ads.h"

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// The simulated network draws and takes touches: the services it uses are made first, so they
// outlive it.
Ads::Ads(Runtime& runtime) : Service(FramePhase::Input) {
    runtime.service<RenderSystem>();
    runtime.service<Input>();
    network_ = std::make_unique<SimulatedAdNetwork>(runtime);
}

Ads::~Ads() = default;

}  // namespace engine
