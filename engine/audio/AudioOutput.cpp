/*
 * Turns elapsed real time into whole frame counts and, when nothing is heard, moves the voices on
 * by that many.
 */
#include "engine/audio/AudioOutput.h"

#include <cmath>
#include <limits>

namespace engine {

std::int64_t AudioOutput::framesFor(double seconds) {
    seconds_ += std::max(seconds, 0.0);
    // Rounding the running total, not each step, keeps rounding errors from adding up.
    const auto target = static_cast<std::int64_t>(std::llround(seconds_ * mixer_.sampleRate()));
    const std::int64_t frames = target - frames_;
    frames_ = target;
    return frames;
}

void SilentOutput::advance(double seconds) {
    for (std::int64_t frames = framesFor(seconds); frames > 0;) {
        const auto chunk = static_cast<int>(std::min<std::int64_t>(frames, std::numeric_limits<int>::max()));
        mixer().skip(chunk);
        frames -= chunk;
    }
}

}  // namespace engine
