#pragma once

#include "engine/audio/AudioOutput.h"

#include <filesystem>
#include <fstream>

namespace engine {

// Headless sound: each advance() mixes that much time and appends it to a 16-bit stereo PCM WAV file at
// kClipSampleRate. The header carries the final size once the file is closed.
class WavFileOutput final : public AudioOutput {
public:
    explicit WavFileOutput(const std::filesystem::path& path);  // throws std::runtime_error
    ~WavFileOutput() override;  // closes; call close() first to hear of a failed write

    void advance(double seconds) override;
    void close();  // throws std::runtime_error when the file could not be written

private:
    void writeHeader();

    std::filesystem::path path_;
    std::ofstream file_;
    std::uint32_t dataBytes_ = 0;
};

}  // namespace engine
