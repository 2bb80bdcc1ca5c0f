#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"

namespace engine::test {

// A boss-like skeleton: a short one-shot "hit", a looping "idle" with a mid event, and a looping
// "attack" whose events sit at the start, inside and at the very end of the clip.
inline std::shared_ptr<SkeletonData> bossData() {
    auto data = std::make_shared<SkeletonData>("boss", "boss/1");
    data->addClip({"hit", 0.5f, false, {{"impact", 0.25f}}, motion::hit()});
    data->addClip({"idle", 1, true, {{"breath", 0.5f}}, motion::idle()});
    // Given out of order on purpose: the data keeps them by time.
    data->addClip({"attack", 1, true, {{"swing", 0.25f}, {"end", 1}, {"windup", 0}}, motion::attack()});
    return data;
}

// What the state-wide handlers heard, as "event name" and "complete name" lines.
struct Heard {
    explicit Heard(AnimationState& state) {
        state.onEvent.subscribe([this](TrackEntry&, const AnimationEvent& e) { lines.push_back("event " + e.name); });
        state.onComplete.subscribe([this](TrackEntry& entry) { lines.push_back("complete " + entry.name()); });
    }
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
};

}  // namespace engine::test
