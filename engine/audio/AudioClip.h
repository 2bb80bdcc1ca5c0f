#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Every clip is mono float PCM at this rate; the mixer resamples when the device runs at another.
inline constexpr int kClipSampleRate = 44100;

// A named, immutable sound. Shared read-only between the main thread and the audio thread.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    std::span<const float> samples() const { return samples_; }
    int frames() const { return static_cast<int>(samples_.size()); }
    double duration() const { return static_cast<double>(samples_.size()) / kClipSampleRate; }

private:
    std::string name_;
    std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
