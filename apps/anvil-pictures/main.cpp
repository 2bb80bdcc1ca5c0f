// Rasterises the game's SVG pictures for the browser build, which has no librsvg, as the PNGs the
// browser's rasteriser resamples from (engine/render/SvgRasteriser.h): each at the largest size
// SIZES gives it (web/picture-sizes: what the game draws), kept within kPackedPixelRatio times
// that where the picture's own size is larger. A picture SIZES does not name takes the largest size
// of those it names in the same folder with the same own size (the 43 swords are drawn alike, though
// the scripts behind SIZES show only some of them), else its own size. PNG pictures are copied as
// they are.
//   anvil-pictures ASSETS OUT [SIZES]
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/render/SvgRasteriser.h"

namespace fs = std::filesystem;

namespace {

void writePng(const fs::path& file, const engine::Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, picture.pixels.data(), 0, nullptr))
        throw engine::PictureError{std::string("cannot write ") + file.string() + ": " + image.message};
}

using Sizes = std::map<std::string, std::pair<int, int>>;

// "PATH<tab>WIDTH<tab>HEIGHT" lines, PATH the picture's path below the assets without ".svg".
Sizes readSizes(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw engine::PictureError{"cannot read " + file.string()};
    Sizes sizes;
    std::string path;
    int line = 0;
    while (std::getline(in, path, '\t')) {
        ++line;
        int width = 0, height = 0;
        if (!(in >> width >> height) || width <= 0 || height <= 0 || width > engine::kMaxPictureSide ||
            height > engine::kMaxPictureSide)
            throw engine::PictureError{file.string() + ":" + std::to_string(line) + ": no size for " + path};
        in.ignore(1);  // the line's end
        sizes[path] = {width, height};
    }
    return sizes;
}

// Each side as drawn at most, but never below what the picture's own size gives screens of up to
// kPackedPixelRatio.
int packedSide(int own, int drawn) { return std::min(std::max(own, drawn), drawn * engine::kPackedPixelRatio); }

struct Svg {
    fs::path file;
    std::string resource;  // below the assets, without ".svg", as SIZES names it
    std::pair<int, int> own;
};

// A picture's siblings: its folder and its own size.
using Kind = std::pair<std::string, std::pair<int, int>>;
Kind kindOf(const Svg& svg) { return {fs::path(svg.resource).parent_path().generic_string(), svg.own}; }

// Each picture's drawn size: its own entry in SIZES, else the largest of its siblings' entries.
Sizes withSiblings(const std::vector<Svg>& svgs, const Sizes& drawn) {
    std::map<Kind, std::pair<int, int>> largest;
    for (const Svg& svg : svgs)
        if (auto size = drawn.find(svg.resource); size != drawn.end()) {
            auto& [width, height] = largest[kindOf(svg)];
            width = std::max(width, size->second.first);
            height = std::max(height, size->second.second);
        }
    Sizes sizes = drawn;
    for (const Svg& svg : svgs)
        if (auto sibling = largest.find(kindOf(svg)); sibling != largest.end()) sizes.emplace(svg.resource, sibling->second);
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: anvil-pictures ASSETS OUT [SIZES]\n";
        return 2;
    }
    const fs::path assets = argv[1], out = argv[2];
    int made = 0, resized = 0;
    try {
        std::vector<Svg> svgs;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assets)) {
            const fs::path& file = entry.path();
            if (!entry.is_regular_file() || (file.extension() != ".svg" && file.extension() != ".png")) continue;
            const fs::path target = out / fs::relative(file, assets);
            fs::create_directories(target.parent_path());
            if (file.extension() == ".png") {
                fs::copy_file(file, target, fs::copy_options::overwrite_existing);
                continue;
            }
            const engine::Picture picture = engine::rasteriseSvg(file, 0, 0);
            std::ofstream(engine::packedSizeFile(target)) << picture.width << ' ' << picture.height << '\n';
            fs::path resource = fs::relative(file, assets);
            resource.replace_extension();
            svgs.push_back({file, resource.generic_string(), {picture.width, picture.height}});
        }
        const Sizes drawn = withSiblings(svgs, argc == 4 ? readSizes(argv[3]) : Sizes{});
        for (const Svg& svg : svgs) {
            int width = svg.own.first, height = svg.own.second;
            if (auto size = drawn.find(svg.resource); size != drawn.end()) {
                width = packedSide(width, size->second.first);
                height = packedSide(height, size->second.second);
            }
            if (width != svg.own.first || height != svg.own.second) ++resized;
            writePng(engine::packedPictureFile(out / fs::relative(svg.file, assets)),
                     engine::rasteriseSvg(svg.file, width, height));
            ++made;
        }
    } catch (const engine::PictureError& e) {
        std::cerr << "anvil-pictures: " << e.reason << '\n';
        return 1;
    } catch (const fs::filesystem_error& e) {
        std::cerr << "anvil-pictures: " << e.what() << '\n';
        return 1;
    }
    std::cout << "anvil-pictures: " << made << " pictures into " << out.string() << ", " << resized
              << " at the size they are drawn at\n";
    return 0;
}
