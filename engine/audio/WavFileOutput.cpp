/*
 * Renders the mixer's sound to disk: advance() pulls float samples in chunks, converts them to
 * 16-bit integers and appends them, while dataBytes_ counts the bytes handed to the file. The
 * header goes out twice through writeHeader(), first with a data size of zero to hold its place,
 * then from close() over the same bytes with the final count. After close(), advance() writes
 * nothing.
 */
#include "engine/audio/WavFileOutput.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
constexpr int kHeaderBytes = 44;

// WAV is little-endian whatever the machine is.
template <class Int>
void putLittleEndian(std::vector<char>& bytes, Int value) {
    // Low byte first: 0x1234 goes out as 34 12. The cast to 32 bits limits Int to four bytes.
    for (std::size_t i = 0; i < sizeof(Int); ++i)
        bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xff));
}

void putTag(std::vector<char>& bytes, std::string_view tag) { bytes.insert(bytes.end(), tag.begin(), tag.end()); }

}  // namespace

WavFileOutput::WavFileOutput(const std::filesystem::path& path)
    : AudioOutput(kClipSampleRate), path_(path), file_(path, std::ios::binary | std::ios::trunc) {
    if (!file_) throw std::runtime_error("cannot create " + path.string());
    writeHeader();  // a placeholder until close() knows the size
}

WavFileOutput::~WavFileOutput() {
    try {
        close();
    } catch (const std::runtime_error&) {
        // a destructor cannot report it; close() explicitly to find out
    }
}

void WavFileOutput::advance(double seconds) {
    constexpr int kChunkFrames = 4096;
    std::vector<float> mixed(kChunkFrames * kChannels);
    std::vector<char> bytes;
    for (std::int64_t frames = framesFor(seconds); frames > 0 && file_.is_open();) {
        const int chunk = static_cast<int>(std::min<std::int64_t>(frames, kChunkFrames));
        mixer().mix(mixed.data(), chunk);
        bytes.clear();
        // Clamping comes first because a louder mix would not fit 16 bits; 1.0 becomes 32767, -1.0
        // becomes -32767 and 0.5 rounds to 16384.
        for (int i = 0; i < chunk * kChannels; ++i)
            putLittleEndian(bytes, static_cast<std::int16_t>(std::lround(std::clamp(mixed[i], -1.0f, 1.0f) * 32767)));
        file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        dataBytes_ += static_cast<std::uint32_t>(bytes.size());
        frames -= chunk;
    }
}

void WavFileOutput::close() {
    if (!file_.is_open()) return;
    file_.seekp(0);
    writeHeader();
    file_.close();
    // Stream errors stick, so this one check also reports a write that failed in an earlier
    // advance().
    if (file_.fail()) throw std::runtime_error("cannot write " + path_.string());
}

void WavFileOutput::writeHeader() {
    std::vector<char> header;
    putTag(header, "RIFF");
    // The RIFF size leaves out its own tag and itself: 36 plus the data, so 16384 data bytes give
    // 16420.
    putLittleEndian(header, std::uint32_t(kHeaderBytes - 8 + dataBytes_));
    putTag(header, "WAVE");
    putTag(header, "fmt ");
    putLittleEndian(header, std::uint32_t(16));
    putLittleEndian(header, std::uint16_t(1));  // integer PCM
    putLittleEndian(header, std::uint16_t(kChannels));
    putLittleEndian(header, std::uint32_t(kClipSampleRate));
    putLittleEndian(header, std::uint32_t(kClipSampleRate * kChannels * kBytesPerSample));
    putLittleEndian(header, std::uint16_t(kChannels * kBytesPerSample));
    putLittleEndian(header, std::uint16_t(8 * kBytesPerSample));
    putTag(header, "data");
    putLittleEndian(header, dataBytes_);
    file_.write(header.data(), static_cast<std::streamsize>(header.size()));
}

}  // namespace engine
