#include "engine/ads/Ads.h"

#include "engine/ads/SimulatedAdNetwork.h"

namespace engine {

Ads::Ads(Runtime& runtime) : Service(FramePhase::Input), network_(std::make_unique<SimulatedAdNetwork>(runtime)) {}

Ads::~Ads() = default;

}  // namespace engine
