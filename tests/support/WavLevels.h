/*
 * Reads the samples of a WAV recording and measures its loudness, for tests that check rendered
 * audio. The samples come back as floats, which levelsOf sums up in one pass. The result can be
 * streamed, so a failed check can print it.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <stdexcept>
#include <vector>

namespace testsupport {

// The samples of a 16-bit PCM WAV file as --audio-out writes it (a 44-byte header, then the data),
// interleaved as they are stored, in [-1, 1].
inline std::vector<float> wavSamples(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    const std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<float> samples;
    // Needs two whole bytes per sample: an odd last byte is dropped, and a file of 44 bytes or
    // fewer gives no samples.
    for (std::size_t at = 44; at + 2 <= bytes.size(); at += 2) {
        const auto low = static_cast<unsigned char>(bytes[at]), high = static_cast<unsigned char>(bytes[at + 1]);
        // The low byte comes first, and the cast restores the sign: FF FF becomes 65535, then -1.
        // Dividing by 32767 makes the largest positive sample exactly 1.0, which the full-scale
        // count relies on.
        samples.push_back(static_cast<std::int16_t>(low | high << 8) / 32767.0f);
    }
    return samples;
}

// What a mastering engineer first reads off a recording.
struct WavLevels {
    double peakDbfs = -INFINITY;
    std::size_t aboveMinus1Dbfs = 0;  // samples
    std::size_t atFullScale = 0;      // samples
    double rmsDbfs = -INFINITY;
    double dcOffset = 0;  // the mean sample

    // Silence has no finite level, so zero gives minus infinity.
    static double dbfs(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -INFINITY; }
};

inline WavLevels levelsOf(std::span<const float> samples) {
    WavLevels levels;
    if (samples.empty()) return levels;
    // About 0.891.
    const float minus1Dbfs = std::pow(10.0f, -1.0f / 20);
    double peak = 0, squares = 0, sum = 0;
    for (float s : samples) {
        peak = std::max(peak, double(std::abs(s)));
        levels.aboveMinus1Dbfs += std::abs(s) > minus1Dbfs;
        levels.atFullScale += std::abs(s) >= 1.0f;
        squares += double(s) * s;
        sum += s;
    }
    const auto n = static_cast<double>(samples.size());
    levels.peakDbfs = WavLevels::dbfs(peak);
    // A constant signal at full scale reads 0 dBFS, a full-scale sine about -3.
    levels.rmsDbfs = WavLevels::dbfs(std::sqrt(squares / n));
    levels.dcOffset = sum / n;
    return levels;
}

inline std::ostream& operator<<(std::ostream& out, const WavLevels& l) {
    return out << "peak " << l.peakDbfs << " dBFS, " << l.atFullScale << " samples at full scale, " << l.aboveMinus1Dbfs
               << " above -1 dBFS, RMS " << l.rmsDbfs << " dBFS, DC offset " << l.dcOffset;
}

}  // namespace testsupport
