#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// The game's SVG pictures as pixels. On the desktop librsvg draws them. The browser has no librsvg:
// the build rasterises every SVG on the host (anvil-pictures) as "<file>.png" beside where the SVG
// would be, at the size the game draws it at most (its own size when that is unknown), with the
// picture's own size in "<file>.size" ("WIDTH HEIGHT"); other sizes are resampled from that.

constexpr int kUnsizedSide = 64;       // when neither the caller nor the picture gives a size
constexpr int kMaxPictureSide = 8192;  // a typo in a size must not allocate gigabytes
// A picture drawn smaller than its own size is packed at this many times its drawn size (at most its
// own size), so that it stays as sharp as from its own size on screens of up to this pixel ratio.
constexpr int kPackedPixelRatio = 2;

inline std::filesystem::path packedPictureFile(std::filesystem::path svgFile) { return svgFile += ".png"; }
inline std::filesystem::path packedSizeFile(std::filesystem::path svgFile) { return svgFile += ".size"; }

// Straight RGBA rows, top to bottom.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba8> pixels;
};

struct PictureError {
    std::string reason;
};

// Whether the picture of this SVG file is there to be rasterised.
bool hasSvgPicture(const std::filesystem::path& svgFile);

// The whole document stretched to width × height; with one of them 0 the other follows the
// picture's aspect, with both 0 the picture's own size. Throws PictureError.
Picture rasteriseSvg(const std::filesystem::path& svgFile, int width, int height);

// A PNG file as straight RGBA. Throws PictureError.
Picture readPngPicture(const std::filesystem::path& file);

// Part of the disk cache's key, so another rasteriser draws afresh.
std::string_view svgRasteriserVersion();

// Fills in a size left at 0 from the picture's own size (none: kUnsizedSide) and aspect.
std::pair<int, int> resolveSize(int width, int height, std::optional<std::pair<double, double>> natural);

}  // namespace engine
