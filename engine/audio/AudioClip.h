#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Every clip is mono float PCM at this rate; the mixer resamples when the device runs at another.
inline constexpr int kClipSampleRate = 44100;

// A named, immutable sound. Shared read-only between the main thread and the audio thread.
// A clip given a recipe instead of samples is made on first need: by make() on a worker thread, or by
// the first reader of its samples. The mixer leaves a voice on a clip that is not ready yet silent at
// its start, so a long tune starts once it is made.
class AudioClip {
public:
    using Recipe = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)), ready_(true) {}
    AudioClip(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

    const std::string& name() const { return name_; }
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    void make() const {
        std::call_once(made_, [this] {
            if (!ready()) samples_ = recipe_();
            recipe_ = nullptr;
            ready_.store(true, std::memory_order_release);
        });
    }
    std::span<const float> samples() const {
        make();
        return samples_;
    }
    int frames() const { return static_cast<int>(samples().size()); }
    double duration() const { return static_cast<double>(frames()) / kClipSampleRate; }

private:
    std::string name_;
    mutable Recipe recipe_;
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> ready_{false};
    mutable std::once_flag made_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
