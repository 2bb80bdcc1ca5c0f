#pragma once

#include "engine/audio/AudioClip.h"
#include "tests/support/WavLevels.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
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

// The left channel of a 16-bit stereo WAV file as written by WavFileOutput.
inline std::vector<float> wavLeftChannel(const std::filesystem::path& path) {
    const std::vector<float> both = testsupport::wavSamples(path);
    std::vector<float> left;
    for (std::size_t at = 0; at + 1 < both.size(); at += 2) left.push_back(both[at]);
    return left;
}

}  // namespace engine::test
