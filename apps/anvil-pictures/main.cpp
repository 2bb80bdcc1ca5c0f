// Rasterises the game's SVG pictures for the browser build, which has no librsvg, as the PNGs the
// browser's rasteriser resamples from (engine/render/SvgRasteriser.h): each at the largest size
// SIZES gives it (web/picture-sizes: what the game draws), kept within kPackedPixelRatio times
// that where the picture's own size is larger, and at its own size when SIZES does not name it.
// PNG pictures are copied as they are.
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: anvil-pictures ASSETS OUT [SIZES]\n";
        return 2;
    }
    const fs::path assets = argv[1], out = argv[2];
    int made = 0, resized = 0;
    try {
        const Sizes drawn = argc == 4 ? readSizes(argv[3]) : Sizes{};
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assets)) {
            const fs::path& file = entry.path();
            if (!entry.is_regular_file() || (file.extension() != ".svg" && file.extension() != ".png")) continue;
            const fs::path target = out / fs::relative(file, assets);
            fs::create_directories(target.parent_path());
            if (file.extension() == ".png") {
                fs::copy_file(file, target, fs::copy_options::overwrite_existing);
                continue;
            }
            engine::Picture picture = engine::rasteriseSvg(file, 0, 0);
            std::ofstream(engine::packedSizeFile(target)) << picture.width << ' ' << picture.height << '\n';
            fs::path resource = fs::relative(file, assets);
            resource.replace_extension();
            if (auto size = drawn.find(resource.generic_string()); size != drawn.end()) {
                const int width = packedSide(picture.width, size->second.first);
                const int height = packedSide(picture.height, size->second.second);
                if (width != picture.width || height != picture.height) {
                    picture = engine::rasteriseSvg(file, width, height);
                    ++resized;
                }
            }
            writePng(engine::packedPictureFile(target), picture);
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
