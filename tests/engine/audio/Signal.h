#pragma once

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace engine::test {

inline std::size_t frameAt(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kClipSampleRate)); }

// Root mean square of samples [from, to) seconds.
inline double rms(std::span<const float> samples, double from, double to) {
    const std::size_t begin = frameAt(from), end = std::min(frameAt(to), samples.size());
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0;
}

// Sign changes in [from, to) seconds: twice the frequency per second for a plain periodic wave.
inline int signChanges(std::span<const float> samples, double from, double to) {
    int changes = 0;
    const std::size_t end = std::min(frameAt(to), samples.size());
    for (std::size_t i = frameAt(from) + 1; i < end; ++i) changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

inline ClipPtr clipOf(std::vector<float> samples) {
    return std::make_shared<const AudioClip>("test", std::move(samples));
}

}  // namespace engine::test
