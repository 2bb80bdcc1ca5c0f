/*
 * Turns picture files into straight RGBA pixels, with one of two bodies chosen at compile time.
 * Under Emscripten a ready PNG is read and resampled; elsewhere an SVG is drawn through functions
 * looked up at run time and its pixels are then unpacked. Both settle the output size with
 * resolveSize first and check it against kMaxPictureSide before allocating the output. Failures
 * leave as PictureError. The one state kept between calls is the table of loaded functions in the
 * desktop half.
 */
#include "engine/render/SvgRasteriser.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <system_error>

#ifndef __EMSCRIPTEN__
#include <cairo.h>
#include <librsvg/rsvg.h>

#include "engine/core/SharedLibrary.h"
#endif

namespace engine {

// Does not check kMaxPictureSide; both rasteriseSvg versions do that on the result. A given
// natural size must be positive on both sides, as the other side is found by dividing by it.
// Without one, each missing side becomes 64 on its own: 200 x 0 gives 200 x 64.
std::pair<int, int> resolveSize(int width, int height, std::optional<std::pair<double, double>> natural) {
    if (!natural) return {width > 0 ? width : kUnsizedSide, height > 0 ? height : kUnsizedSide};
    auto [naturalWidth, naturalHeight] = *natural;
    // Rounded up so that a fractional edge keeps its pixel: 10.2 x 7.5 becomes 11 x 8.
    if (width <= 0 && height <= 0)
        return {static_cast<int>(std::ceil(naturalWidth)), static_cast<int>(std::ceil(naturalHeight))};
    // At most one side is still missing here. A 100 x 50 picture asked for at height 30 gets width
    // 60. A thin one of 10 x 1000 at height 20 would round to width 0, so the side is held at 1 or
    // more.
    if (width <= 0) width = std::max(1, static_cast<int>(std::lround(height * naturalWidth / naturalHeight)));
    if (height <= 0) height = std::max(1, static_cast<int>(std::lround(width * naturalHeight / naturalWidth)));
    return {width, height};
}

// Reads in two steps: the first takes the header, so an oversized picture is refused before its
// pixel buffer is allocated.
Picture readPngPicture(const std::filesystem::path& file) {
    png_image image{};
    // libpng refuses the struct unless the version is set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) throw PictureError{image.message};
    if (image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
        // A successful begin leaves read state in the image that finish would release; leaving
        // between the two must free it by hand.
        png_image_free(&image);
        throw PictureError{"size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                           " is too large"};
    }
    // Set after begin, which fills in the file's own format. libpng then converts grey or palette
    // files to four bytes a pixel, matching Rgba8; the row stride of 0 below means rows without
    // padding.
    image.format = PNG_FORMAT_RGBA;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) throw PictureError{image.message};
    return picture;
}

#ifdef __EMSCRIPTEN__

namespace {

// A missing file, text that is no number and a side of 0 or less all end in the same error, so
// resolveSize never divides by zero.
std::pair<double, double> packedNaturalSize(const std::filesystem::path& svgFile) {
    std::ifstream in(packedSizeFile(svgFile));
    double width = 0, height = 0;
    if (!(in >> width >> height) || width <= 0 || height <= 0)
        throw PictureError{"no size in " + packedSizeFile(svgFile).string()};
    return {width, height};
}

// Each pixel the area-weighted mean of the source pixels it covers, averaged premultiplied so that
// transparent pixels lend no colour to their neighbours.
Picture resample(const Picture& from, int width, int height) {
    // The run of source columns or rows under one target pixel, starting at first, with weights
    // that add up to 1.
    struct Span {
        int first = 0;
        std::vector<double> weights;
    };
    // Shrinking 3 pixels to 2 gives a step of 1.5: the first target takes source 0 at 2/3 and
    // source 1 at 1/3, the second takes source 1 at 1/3 and source 2 at 2/3. Enlarging 2 to 4
    // gives each target a single source at weight 1.
    auto spans = [](int sourceSide, int side) {
        std::vector<Span> result(static_cast<size_t>(side));
        const double step = static_cast<double>(sourceSide) / side;
        for (int i = 0; i < side; ++i) {
            const double begin = i * step, end = (i + 1) * step;
            Span& span = result[static_cast<size_t>(i)];
            span.first = static_cast<int>(std::floor(begin));
            // The product can round to just above the source side; the cap keeps the last span
            // inside the picture.
            const int last = std::min(sourceSide, static_cast<int>(std::ceil(end)));
            for (int s = span.first; s < last; ++s)
                span.weights.push_back((std::min<double>(end, s + 1) - std::max<double>(begin, s)) / step);
        }
        return result;
    };
    const std::vector<Span> columns = spans(from.width, width), rows = spans(from.height, height);
    Picture to{width, height, std::vector<Rgba8>(static_cast<size_t>(width) * static_cast<size_t>(height))};
    for (int y = 0; y < height; ++y) {
        const Span& row = rows[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Span& column = columns[static_cast<size_t>(x)];
            double r = 0, g = 0, b = 0, a = 0;
            for (size_t j = 0; j < row.weights.size(); ++j) {
                const Rgba8* source = &from.pixels[static_cast<size_t>(row.first + static_cast<int>(j)) * from.width];
                for (size_t i = 0; i < column.weights.size(); ++i) {
                    const Rgba8& p = source[column.first + static_cast<int>(i)];
                    // With alpha in the weight, a ends up as the mean alpha. Opaque red and a
                    // clear pixel at half each give a = 127.5 and r = 127.5 * 255, which divides
                    // back to full red.
                    const double weight = row.weights[j] * column.weights[i] * p.a;
                    r += weight * p.r;
                    g += weight * p.g;
                    b += weight * p.b;
                    a += weight;
                }
            }
            // A wholly clear area has no colour to recover and becomes 0 instead of dividing by
            // zero.
            auto channel = [a](double premultiplied) {
                return static_cast<uint8_t>(a <= 0 ? 0 : std::clamp(std::lround(premultiplied / a), 0L, 255L));
            };
            to.pixels[static_cast<size_t>(y) * width + x] = {
                channel(r), channel(g), channel(b), static_cast<uint8_t>(std::clamp(std::lround(a), 0L, 255L))};
        }
    }
    return to;
}

}  // namespace

// Looks for the packed PNG, not the SVG itself. The error_code overload makes a failed lookup
// false instead of an exception.
bool hasSvgPicture(const std::filesystem::path& svgFile) {
    std::error_code unreadable;
    return std::filesystem::exists(packedPictureFile(svgFile), unreadable);
}

// The aspect comes from the size file, not from the PNG, whose sides may be smaller: a 300 x 100
// picture packed at 150 x 50 and asked for at 0 x 0 comes out as 300 x 100.
Picture rasteriseSvg(const std::filesystem::path& svgFile, int width, int height) {
    Picture packed = readPngPicture(packedPictureFile(svgFile));
    std::tie(width, height) = resolveSize(width, height, packedNaturalSize(svgFile));
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        throw PictureError{"size " + std::to_string(width) + "x" + std::to_string(height) + " is too large"};
    if (width == packed.width && height == packed.height) return packed;
    return resample(packed, width, height);
}

std::string_view svgRasteriserVersion() { return "packed"; }

#else

namespace {

// librsvg and cairo, loaded when the first picture is rasterised: a start whose pictures are all on
// disk never loads them and the forty libraries they bring. Loaded once for the process and never
// changed after, like the libraries themselves; the workers share it.
struct SvgLibrary {
    // Types come from the headers through decltype, which makes no link-time reference to the
    // libraries. A new function needs a field here and a bind in loadSvgLibrary.
    decltype(&rsvg_handle_new_from_file) newFromFile = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSizeInPixels = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) intrinsicDimensions = nullptr;
    decltype(&rsvg_handle_render_document) renderDocument = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_clear_error) clearError = nullptr;
    decltype(&cairo_image_surface_create) surfaceCreate = nullptr;
    decltype(&cairo_image_surface_get_data) surfaceData = nullptr;
    decltype(&cairo_image_surface_get_stride) surfaceStride = nullptr;
    decltype(&cairo_surface_flush) surfaceFlush = nullptr;
    decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
    decltype(&cairo_create) create = nullptr;
    decltype(&cairo_scale) scale = nullptr;
    decltype(&cairo_destroy) destroy = nullptr;
    std::string problem;  // why it could not be loaded; empty when it was
};

SvgLibrary loadSvgLibrary() {
    SvgLibrary svg;
    // librsvg's own dependencies (glib, gobject, cairo) answer for their functions through it.
    SharedLibrary library("librsvg-2.so.2");
    // The compiler cannot match a name string to its field, so each pair must be kept in step by
    // hand.
    library.bind(svg.newFromFile, "rsvg_handle_new_from_file");
    library.bind(svg.intrinsicSizeInPixels, "rsvg_handle_get_intrinsic_size_in_pixels");
    library.bind(svg.intrinsicDimensions, "rsvg_handle_get_intrinsic_dimensions");
    library.bind(svg.renderDocument, "rsvg_handle_render_document");
    library.bind(svg.unref, "g_object_unref");
    library.bind(svg.clearError, "g_clear_error");
    library.bind(svg.surfaceCreate, "cairo_image_surface_create");
    library.bind(svg.surfaceData, "cairo_image_surface_get_data");
    library.bind(svg.surfaceStride, "cairo_image_surface_get_stride");
    library.bind(svg.surfaceFlush, "cairo_surface_flush");
    library.bind(svg.surfaceDestroy, "cairo_surface_destroy");
    library.bind(svg.create, "cairo_create");
    library.bind(svg.scale, "cairo_scale");
    library.bind(svg.destroy, "cairo_destroy");
    svg.problem = library.problem();
    return svg;
}

// The static is initialised once even when several threads arrive together. A load failure is
// stored in it, so later calls throw the same reason without trying again.
const SvgLibrary& svgLibrary() {
    static const SvgLibrary library = loadSvgLibrary();
    if (!library.problem.empty()) throw PictureError{library.problem};
    return library;
}

// The document's own size in pixels: from width and height, else from the viewBox.
std::optional<std::pair<double, double>> naturalSize(const SvgLibrary& svg, RsvgHandle* handle) {
    double width = 0, height = 0;
    // Fails for sizes in percent, for instance; width="100%" with a viewBox of 0 0 24 24 then
    // yields 24 x 24 below.
    if (svg.intrinsicSizeInPixels(handle, &width, &height) && width > 0 && height > 0) return std::pair{width, height};
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    svg.intrinsicDimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return std::pair{viewBox.width, viewBox.height};
    return std::nullopt;
}

// Cairo gives premultiplied native-endian ARGB; textures take straight RGBA.
std::vector<Rgba8> straightRgba(const SvgLibrary& svg, cairo_surface_t* surface, int width, int height) {
    const unsigned char* data = svg.surfaceData(surface);
    int stride = svg.surfaceStride(surface);
    std::vector<Rgba8> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows are found by the byte stride, as cairo may pad them beyond width * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t argb = row[x];
            unsigned a = argb >> 24;
            // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives 128. The cap stops a channel
            // above its alpha from wrapping in the byte.
            auto unpremultiply = [a](unsigned c) {
                return static_cast<uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
            };
            pixels[static_cast<size_t>(y * width + x)] = {unpremultiply((argb >> 16) & 0xff),
                                                          unpremultiply((argb >> 8) & 0xff), unpremultiply(argb & 0xff),
                                                          static_cast<uint8_t>(a)};
        }
    }
    return pixels;
}

}  // namespace

Picture rasteriseSvg(const std::filesystem::path& file, int width, int height) {
    const SvgLibrary& svg = svgLibrary();
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, decltype(svg.unref)> handle(svg.newFromFile(file.c_str(), &error), svg.unref);
    if (!handle) {
        // The message is copied into the failure before clearError frees the string it comes from.
        PictureError failure{error ? error->message : "unreadable SVG"};
        svg.clearError(&error);
        throw failure;
    }
    auto natural = naturalSize(svg, handle.get());
    std::tie(width, height) = resolveSize(width, height, natural);
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        throw PictureError{"size " + std::to_string(width) + "x" + std::to_string(height) + " is too large"};

    // A new image surface starts fully transparent, so whatever the document leaves unpainted
    // stays clear.
    std::unique_ptr<cairo_surface_t, decltype(svg.surfaceDestroy)> surface(
        svg.surfaceCreate(CAIRO_FORMAT_ARGB32, width, height), svg.surfaceDestroy);
    std::unique_ptr<cairo_t, decltype(svg.destroy)> cairo(svg.create(surface.get()), svg.destroy);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // A 100 x 50 picture asked for at 200 x 200 is scaled by 2 and 4, and its 100 x 50 viewport
    // then fills the surface. Without a natural size the viewport is the pixel size itself.
    if (natural) {
        // render_document keeps the aspect; scaling first stretches to exactly the size asked.
        svg.scale(cairo.get(), width / natural->first, height / natural->second);
        viewport = {0, 0, natural->first, natural->second};
    }
    if (!svg.renderDocument(handle.get(), cairo.get(), &viewport, &error)) {
        PictureError failure{error ? error->message : "cannot render SVG"};
        svg.clearError(&error);
        throw failure;
    }
    // Drawing must be flushed before the pixels are read directly from memory.
    svg.surfaceFlush(surface.get());
    return {width, height, straightRgba(svg, surface.get(), width, height)};
}

// Tells that the file exists, not that it parses; rasteriseSvg can still throw.
bool hasSvgPicture(const std::filesystem::path& svgFile) {
    std::error_code unreadable;
    return std::filesystem::exists(svgFile, unreadable);
}

// The version of the headers built against, so asking for it does not load librsvg.
std::string_view svgRasteriserVersion() { return LIBRSVG_VERSION; }

#endif

}  // namespace engine
