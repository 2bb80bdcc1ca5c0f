#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate)
    : window_(std::max(1, static_cast<int>(std::lround(kLookAheadSeconds * sampleRate)))),
      releaseStep_(static_cast<float>(1 - std::exp(-1 / (kReleaseSeconds * sampleRate)))),
      wanted_(static_cast<std::size_t>(window_), 1.0f),
      released_(static_cast<std::size_t>(window_), 1.0f),
      delayed_(2 * static_cast<std::size_t>(window_), 0.0f),
      sum_(window_) {}

void Limiter::process(float* interleavedStereo, int frames) {
    const auto window = static_cast<std::size_t>(window_);
    for (int f = 0; f < frames; ++f) {
        float* frame = interleavedStereo + 2 * f;
        const auto at = static_cast<std::size_t>(at_);
        const float peak = std::max(std::abs(frame[0]), std::abs(frame[1]));
        const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;
        wanted_[at] = wanted;
        // The lowest gain the window holds, looked for again only when it has left the window.
        if (wanted <= lowest_) {
            lowest_ = wanted;
            lowestAt_ = at;
        } else if (lowestAt_ == at) {
            const auto it = std::min_element(wanted_.begin(), wanted_.end());
            lowest_ = *it;
            lowestAt_ = static_cast<std::size_t>(it - wanted_.begin());
        }
        // Lower at once to that, rise again slowly; the average of the window's gains is then no more
        // than what each of its frames asked for.
        release_ = std::min(lowest_, release_ + (1 - release_) * releaseStep_);
        sum_ += release_ - released_[at];
        released_[at] = release_;
        const auto gain = static_cast<float>(sum_ / static_cast<double>(window_));
        // This frame waits in the ring; the one that came in latencyFrames() ago goes out.
        delayed_[2 * at] = frame[0];
        delayed_[2 * at + 1] = frame[1];
        const std::size_t out = 2 * ((at + 1) % window);
        frame[0] = delayed_[out] * gain;
        frame[1] = delayed_[out + 1] * gain;
        at_ = static_cast<int>((at + 1) % window);
    }
}

}  // namespace engine
