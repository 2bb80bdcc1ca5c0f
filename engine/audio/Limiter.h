#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A look-ahead peak limiter for the master bus: however many sounds overlap, no sample leaves it
// above kCeiling. Each frame's gain is the lowest that any frame of the look-ahead window asks for,
// released slowly and averaged over the window, so the gain has already glided down when a loud
// frame comes out, and the sound is delayed by latencyFrames() to make that possible.
class Limiter {
public:
    // −1.1 dBFS: a tenth of a decibel under −1 dBFS, so the 16-bit rounding of a file stays under it.
    static constexpr float kCeiling = 0.8810f;
    static constexpr double kLookAheadSeconds = 0.002;
    static constexpr double kReleaseSeconds = 0.08;

    explicit Limiter(int sampleRate);

    int latencyFrames() const { return window_ - 1; }
    // Limits frames of interleaved stereo in place.
    void process(float* interleavedStereo, int frames);

private:
    const int window_;             // look-ahead frames, the one coming in included
    const float releaseStep_;      // of the gain towards 1, a fraction of what is left each frame
    std::vector<float> wanted_;    // the last window_ frames' own gains (ring)
    std::vector<float> released_;  // the last window_ released gains (ring), averaged
    std::vector<float> delayed_;   // the frames waiting to go out (ring, stereo)
    int at_ = 0;                   // where the next frame goes in the rings
    float lowest_ = 1;             // of wanted_
    std::size_t lowestAt_ = 0;     // where it is in wanted_
    float release_ = 1;
    double sum_;  // of released_
};

}  // namespace engine
