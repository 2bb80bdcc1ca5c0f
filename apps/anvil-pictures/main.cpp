// Rasterises the game's SVG pictures for the browser build, which has no librsvg: each at
// kPackedPictureScale times its own size, as the PNG the browser's rasteriser resamples from
// (engine/render/SvgRasteriser.h). PNG pictures are copied as they are.
//   anvil-pictures ASSETS OUT
#include <png.h>

#include <filesystem>
#include <iostream>
#include <system_error>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: anvil-pictures ASSETS OUT\n";
        return 2;
    }
    const fs::path assets = argv[1], out = argv[2];
    int made = 0;
    try {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assets)) {
            const fs::path& file = entry.path();
            if (!entry.is_regular_file() || (file.extension() != ".svg" && file.extension() != ".png")) continue;
            const fs::path target = out / fs::relative(file, assets);
            fs::create_directories(target.parent_path());
            if (file.extension() == ".png") {
                fs::copy_file(file, target, fs::copy_options::overwrite_existing);
                continue;
            }
            const engine::Picture natural = engine::rasteriseSvg(file, 0, 0);
            fs::path packed = target;
            packed += ".png";
            writePng(packed, engine::rasteriseSvg(file, natural.width * engine::kPackedPictureScale,
                                                  natural.height * engine::kPackedPictureScale));
            ++made;
        }
    } catch (const engine::PictureError& e) {
        std::cerr << "anvil-pictures: " << e.reason << '\n';
        return 1;
    } catch (const fs::filesystem_error& e) {
        std::cerr << "anvil-pictures: " << e.what() << '\n';
        return 1;
    }
    std::cout << "anvil-pictures: " << made << " pictures into " << out.string() << '\n';
    return 0;
}
