/*
 * Shared helpers for tests that draw: temporary asset folders, off-screen devices that record
 * their reports, one-colour textures, and ways to judge the resulting pixels. A test usually
 * derives from OffscreenFixture, calls makeDevice(), draws, and checks the image with NearColor or
 * countInk().
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {
// GoogleTest finds this by argument lookup, so it must stay in Rgba8's namespace. The casts print
// numbers instead of characters.
inline void PrintTo(const Rgba8& pixel, std::ostream* out) {
    *out << "rgba(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", " << int(pixel.a) << ")";
}
}  // namespace engine

namespace engine::test {

// A fresh directory for the test's asset files and screenshots, removed afterwards.
class TempDir {
public:
    TempDir() {
        // mkdtemp() replaces the X's in place, so the string must be writable and holds the real
        // path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "anvil-render-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary directory");
        path_ = pattern;
    }
    ~TempDir() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& relative, const std::string& content) const {
        std::filesystem::path file = path_ / relative;
        // Lets a test write "art/flag.svg" without making the folder first.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

private:
    std::filesystem::path path_;
};

// An off-screen device on a temporary assets folder that collects what it reports.
class OffscreenFixture : public ::testing::Test {
protected:
    std::unique_ptr<RenderDevice> makeDevice(int width, int height, FontFiles fonts = {}) {
        // The callback holds this fixture, so a device must not outlive it.
        auto collect = [this](std::string_view message) { reports.emplace_back(message); };
        return RenderDevice::offscreen(width, height, {assets.path(), std::move(fonts), collect});
    }

    TempDir assets;
    std::vector<std::string> reports;
};

// The weights add up to 1000, so the result stays within 0 to 255.
inline int luminance(const Rgba8& pixel) { return (pixel.r * 299 + pixel.g * 587 + pixel.b * 114) / 1000; }

// Pixels of a region whose luminance is above `light` and below `dark`.
struct InkCount {
    int light = 0, dark = 0;
};
inline InkCount countInk(const PixelImage& image, const Rect& region, int light = 200, int dark = 60) {
    InkCount count;
    // The right and bottom edges are excluded; the region must lie inside the image.
    for (int y = static_cast<int>(region.y); y < static_cast<int>(region.y + region.h); ++y)
        for (int x = static_cast<int>(region.x); x < static_cast<int>(region.x + region.w); ++x) {
            int value = luminance(image.at(x, y));
            count.light += value > light;
            count.dark += value < dark;
        }
    return count;
}

inline Texture solidTexture(RenderDevice& device, Rgba8 color, int side = 4) {
    // One colour throughout, so stretching cannot change it.
    std::vector<Rgba8> pixels(static_cast<size_t>(side * side), color);
    return Texture::fromPixels(device.renderer(), side, side, pixels);
}

// Equal within a few steps: blending and filtering round differently per renderer.
MATCHER_P(NearColor, expected, "") {
    auto near = [](int a, int b) { return std::abs(a - b) <= 6; };
    return near(arg.r, expected.r) && near(arg.g, expected.g) && near(arg.b, expected.b) && near(arg.a, expected.a);
}

}  // namespace engine::test
