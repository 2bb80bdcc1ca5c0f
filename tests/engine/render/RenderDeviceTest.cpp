/*
 * Draws small scenes with the render device and checks the pixels that come back, along with what
 * the device redraws and keeps cached from frame to frame. Typically a test gets a device of a
 * chosen size from its fixture, issues drawing calls and probes the image from readPixels; the PNG
 * test reads a saved file back instead. Parameterised suites run one body over fill origins,
 * directions and text alignments. Three tests repeat their calls on a second device through SDL
 * itself and compare the two images. The window test stands apart: it has no fixture and starts
 * and stops SDL video on its own.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using test::NearColor;

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255};

// Left half red, right half blue.
const char* kFlagSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
  <rect width="10" height="10" fill="#ff0000"/><rect x="10" width="10" height="10" fill="#0000ff"/></svg>)";

// Decodes a PNG through SDL_image into the same PixelImage that readPixels gives, so a saved frame
// can be probed like a live one. A file that can't be loaded throws with SDL_image's own message.
// Both surfaces are freed by their unique_ptr on every way out.
PixelImage loadPng(const std::filesystem::path& file) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded)
        throw std::runtime_error(IMG_GetError());
    // RGBA32 means the bytes lie in the order r, g, b, a on any machine, which is what lets the
    // rows below be read as Rgba8 whatever format the file was decoded to.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    PixelImage image{rgba->w, rgba->h, {}};
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch is a row's length in bytes and may include padding, so rows are found by pitch
        // / 4 pixels and not by width; only the first w pixels of a row are copied, leaving the
        // image tightly packed.
        const auto* row = static_cast<const Rgba8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch / 4;
        image.pixels.insert(image.pixels.end(), row, row + rgba->w);
    }
    return image;
}

using RenderDeviceTest = test::OffscreenFixture;

// Puts one of each kind of drawing into a single frame, in places that don't overlap, then judges
// the frame only from the PNG read back, so drawing and saving are tested together.
TEST_F(RenderDeviceTest, FrameWithTextPictureRoundedPanelAndPieSavesAsPng) {
    // The file has to exist before textures().get asks for it, which it does by the name without
    // the extension.
    assets.write("art/flag.svg", kFlagSvg);
    auto device = makeDevice(320, 200);
    device->clear(Color::rgb(0x606060));
    device->fillRoundedRect({10, 10, 100, 60}, 16, Color::rgb(0xe08020));
    // The 20 by 10 flag is stretched over a 40 by 40 square, so its colours meet at x = 150: the
    // probe at 140 must be red and the one at 160 blue.
    device->drawTexture(device->textures().get("art/flag", 40, 40), quadOf({130, 10, 40, 40}));
    Texture white = test::solidTexture(*device, kWhite);
    // Half a clockwise turn from origin 2, the top, covers the right half. The square spans x 190
    // to 250 with its centre at 220, so 235 is white and 205 still shows the background.
    device->drawImageFilled(white, {190, 10, 60, 60}, {FillMethod::Radial360, 2, 0.5f, true});
    TextStyle style;
    style.horizontal = HAlign::Center;
    style.vertical = VAlign::Middle;
    style.outline = TextOutline{2, Color::black()};
    // Two runs of different colours share one line. Their bright fill and the black outline give
    // the light and dark ink counted below.
    std::vector<TextRun> text{{"망치와 모루 ", Color::white(), 28, true}, {"123", Color::rgb(0xffd040), 28, true}};
    device->drawText(text, {10, 100, 300, 60}, style);
    std::filesystem::path file = assets.path() / "frame.png";
    device->savePng(file);

    PixelImage frame = loadPng(file);
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 200);
    Rgba8 background{0x60, 0x60, 0x60, 255};
    EXPECT_THAT(frame.at(60, 40), NearColor(Rgba8{0xe0, 0x80, 0x20, 255}));
    // One pixel below the panel's top edge, at the middle of its width, where the edge is
    // straight. At 12, 12 the corner's arc centre is 26, 26, nearly 20 pixels away and so beyond
    // the radius of 16.
    EXPECT_THAT(frame.at(60, 11), NearColor(Rgba8{0xe0, 0x80, 0x20, 255}));
    EXPECT_THAT(frame.at(12, 12), NearColor(background));  // outside the rounded corner
    EXPECT_THAT(frame.at(140, 30), NearColor(kRed));
    EXPECT_THAT(frame.at(160, 30), NearColor(kBlue));
    EXPECT_THAT(frame.at(235, 40), NearColor(kWhite));
    EXPECT_THAT(frame.at(205, 40), NearColor(background));
    test::InkCount ink = test::countInk(frame, {10, 100, 300, 60});
    EXPECT_GT(ink.light, 100);
    EXPECT_GT(ink.dark, 100);
    EXPECT_EQ(test::countInk(frame, {10, 175, 300, 20}).dark, 0);  // the text stays in its box
    EXPECT_TRUE(reports.empty());
}

// Half-transparent red over black must give 255 * 0.5, about 128. The point 10, 10 lies inside the
// diamond's bounding box but outside its slanted sides, so it would be tinted if the box were
// filled instead of the quad.
TEST_F(RenderDeviceTest, TintAndAlphaBlendOnARotatedQuad) {
    auto device = makeDevice(100, 100);
    device->clear(Color::black());
    Texture white = test::solidTexture(*device, kWhite);
    Quad diamond{Vec2{50, 5}, Vec2{95, 50}, Vec2{50, 95}, Vec2{5, 50}};
    device->drawTexture(white, diamond, {0, 0, 1, 1}, Color(1, 0, 0, 0.5f));
    PixelImage image = device->readPixels();
    EXPECT_THAT(image.at(50, 50), NearColor(Rgba8{128, 0, 0, 255}));
    EXPECT_THAT(image.at(10, 10), NearColor(kBlack));
}

// The white fill asks for the whole target but may only reach x = 50. The green one lies wholly
// outside that clip, so it appears only if clearClip really lifted it.
TEST_F(RenderDeviceTest, ClipLimitsDrawingUntilCleared) {
    auto device = makeDevice(200, 100);
    device->clear(Color::black());
    device->setClip({0, 0, 50, 100});
    device->fillRect({0, 0, 200, 100}, Color::white());
    device->clearClip();
    device->fillRect({150, 0, 50, 100}, Color(0, 1, 0));
    PixelImage image = device->readPixels();
    EXPECT_THAT(image.at(25, 50), NearColor(kWhite));
    EXPECT_THAT(image.at(100, 50), NearColor(kBlack));
    EXPECT_THAT(image.at(175, 50), NearColor(kGreen));
}

// A radius of 1000 is cut to half the shorter side, 40, which makes the left end a half circle
// round 50, 50. The point 14, 50 is 36 from that centre and filled; 16, 16 is about 48 away and
// stays black.
TEST_F(RenderDeviceTest, RoundedRadiusIsCappedToACapsule) {
    auto device = makeDevice(200, 100);
    device->clear(Color::black());
    device->fillRoundedRect({10, 10, 180, 80}, 1000, Color::white());
    PixelImage image = device->readPixels();
    EXPECT_THAT(image.at(100, 50), NearColor(kWhite));
    EXPECT_THAT(image.at(14, 50), NearColor(kWhite));
    EXPECT_THAT(image.at(16, 16), NearColor(kBlack));
    EXPECT_THAT(image.at(184, 84), NearColor(kBlack));
}

// One pie to draw and the quadrants it must fill. As the cases below show, the origin numbers run
// bottom 0, right 1, top 2, left 3, and the amount is the share of a full turn.
struct RadialCase {
    int origin;
    bool clockwise;
    float amount;
    std::array<bool, 4> filled;  // quadrants top left, top right, bottom right, bottom left
};

class RadialFillTest : public test::OffscreenFixture, public ::testing::WithParamInterface<RadialCase> {};

// On a 2:1 rectangle, so the sweep has to pass its corners at their own angles.
TEST_P(RadialFillTest, PieCoversTheQuadrantsOfItsSweep) {
    const RadialCase& param = GetParam();
    auto device = makeDevice(200, 100);
    device->clear(Color::black());
    Texture white = test::solidTexture(*device, kWhite);
    device->drawImageFilled(white, {0, 0, 200, 100},
                            {FillMethod::Radial360, param.origin, param.amount, param.clockwise});
    PixelImage image = device->readPixels();
    // Each quadrant's centre and a point near its outer corner.
    std::array<std::array<Vec2, 2>, 4> probes{{{Vec2{50, 25}, Vec2{5, 5}},
                                               {Vec2{150, 25}, Vec2{195, 5}},
                                               {Vec2{150, 75}, Vec2{195, 95}},
                                               {Vec2{50, 75}, Vec2{5, 95}}}};
    // The probe near the corner catches a pie that cuts straight across. A quarter from the top
    // joined directly from 100, 0 to 200, 50 would leave 195, 5 black, though the whole top right
    // quadrant belongs to the sweep.
    for (size_t quadrant = 0; quadrant < 4; ++quadrant)
        for (Vec2 probe : probes[quadrant])
            EXPECT_THAT(image.at(static_cast<int>(probe.x), static_cast<int>(probe.y)),
                        NearColor(param.filled[quadrant] ? kWhite : kBlack))
                << "quadrant " << quadrant << " at " << probe.x << "," << probe.y;
}

// Quarter turns in both directions pin down where an origin lies and which way the sweep goes. The
// amounts 0 and 1 check the ends of the range: nothing drawn at all, and a full turn without a
// gap.
INSTANTIATE_TEST_SUITE_P(Sweeps, RadialFillTest,
                         ::testing::Values(RadialCase{2, true, 0.25f, {false, true, false, false}},
                                           RadialCase{2, false, 0.25f, {true, false, false, false}},
                                           RadialCase{0, true, 0.25f, {false, false, false, true}},
                                           RadialCase{0, false, 0.25f, {false, false, true, false}},
                                           RadialCase{1, true, 0.5f, {false, false, true, true}},
                                           RadialCase{3, true, 0.75f, {true, true, true, false}},
                                           RadialCase{2, true, 1.0f, {true, true, true, true}},
                                           RadialCase{2, true, 0.0f, {false, false, false, false}}),
                         [](const ::testing::TestParamInfo<RadialCase>& test) {
                             // GoogleTest needs parameter names that are unique and free of
                             // punctuation, so the amount is written as a whole percentage: 0.25
                             // gives Origin2Clockwise25Percent.
                             const RadialCase& c = test.param;
                             return "Origin" + std::to_string(c.origin) +
                                    (c.clockwise ? "Clockwise" : "Anticlockwise") +
                                    std::to_string(static_cast<int>(c.amount * 100)) + "Percent";
                         });

// One half fill with a point on either side of the halfway line, which is x = 100 or y = 50 on the
// 200 by 100 target. Origin 0 is the left or the bottom, origin 1 the right or the top.
struct LinearCase {
    FillMethod method;
    int origin;
    Vec2 shown;
    Rgba8 shownColor;  // the part of the picture that belongs there: cropped, not squeezed
    Vec2 hidden;
};

class LinearFillTest : public test::OffscreenFixture, public ::testing::WithParamInterface<LinearCase> {};

// Tells cropping from squeezing by colour. Filled from the left, the point 80, 20 must be red; had
// the whole picture been squeezed into the left half, x = 80 would fall in its right part and be
// blue.
TEST_P(LinearFillTest, HalfFillCropsThePictureFromItsOrigin) {
    const LinearCase& param = GetParam();
    auto device = makeDevice(200, 100);
    device->clear(Color::black());
    // Quadrants red, blue / green, yellow.
    std::vector<Rgba8> pixels(64);
    // Rows are stored one after another from the top, so y below 4 is the upper half of the
    // picture.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[static_cast<size_t>(y * 8 + x)] = y < 4 ? (x < 4 ? kRed : kBlue) : (x < 4 ? kGreen : kYellow);
    Texture quadrants = Texture::fromPixels(device->renderer(), 8, 8, pixels);
    device->drawImageFilled(quadrants, {0, 0, 200, 100}, {param.method, param.origin, 0.5f});
    PixelImage image = device->readPixels();
    EXPECT_THAT(image.at(static_cast<int>(param.shown.x), static_cast<int>(param.shown.y)),
                NearColor(param.shownColor));
    EXPECT_THAT(image.at(static_cast<int>(param.hidden.x), static_cast<int>(param.hidden.y)), NearColor(kBlack));
}

INSTANTIATE_TEST_SUITE_P(Origins, LinearFillTest,
                         ::testing::Values(LinearCase{FillMethod::Horizontal, 0, {80, 20}, kRed, {120, 20}},
                                           LinearCase{FillMethod::Horizontal, 1, {120, 80}, kYellow, {80, 80}},
                                           LinearCase{FillMethod::Vertical, 0, {20, 60}, kGreen, {20, 40}},
                                           LinearCase{FillMethod::Vertical, 1, {180, 40}, kBlue, {180, 60}}),
                         [](const ::testing::TestParamInfo<LinearCase>& test) {
                             return std::string(test.param.method == FillMethod::Horizontal ? "Horizontal"
                                                                                            : "Vertical") +
                                    "FromOrigin" + std::to_string(test.param.origin);
                         });

// An alignment with the third of the box, counted from 0 at the left and the top, where the middle
// of the text must land.
struct AlignCase {
    HAlign horizontal;
    VAlign vertical;
    int column, row;  // third of the box the text's ink centre falls in
};

class TextAlignmentTest : public test::OffscreenFixture, public ::testing::WithParamInterface<AlignCase> {};

// Finds the bounding box of the bright pixels and checks which third of the target its centre is
// in, so the result doesn't hang on the exact shape of the glyphs.
TEST_P(TextAlignmentTest, TextSitsWhereItIsAligned) {
    const AlignCase& param = GetParam();
    auto device = makeDevice(300, 150);
    device->clear(Color::black());
    TextStyle style;
    style.horizontal = param.horizontal;
    style.vertical = param.vertical;
    device->drawText(std::vector<TextRun>{{"가나", Color::white(), 24}}, {0, 0, 300, 150}, style);
    PixelImage image = device->readPixels();
    // The bounds start inside out so that the first bright pixel sets all four. If no text was
    // drawn, left stays 300 and right 0, and the assertion after the loop stops the test before
    // the centre is worked out.
    int left = image.width, right = 0, top = image.height, bottom = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (test::luminance(image.at(x, y)) > 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_LT(left, right);
    // The target is 300 by 150, so a third is 100 wide and 50 high: a centre at x = 150 gives 150
    // / 100 = 1, the middle column.
    EXPECT_EQ((left + right) / 2 / 100, param.column);
    EXPECT_EQ((top + bottom) / 2 / 50, param.row);
}

// Builds names such as LeftTop by using the enum values as indices, so both arrays must keep the
// order in which HAlign and VAlign declare their values.
std::string alignName(const ::testing::TestParamInfo<AlignCase>& info) {
    constexpr const char* kHorizontal[] = {"Left", "Center", "Right"};
    constexpr const char* kVertical[] = {"Top", "Middle", "Bottom"};
    return std::string(kHorizontal[static_cast<int>(info.param.horizontal)]) +
           kVertical[static_cast<int>(info.param.vertical)];
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignmentTest,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Top, 0, 0},
                                           AlignCase{HAlign::Center, VAlign::Middle, 1, 1},
                                           AlignCase{HAlign::Right, VAlign::Bottom, 2, 2},
                                           AlignCase{HAlign::Right, VAlign::Top, 2, 0},
                                           AlignCase{HAlign::Left, VAlign::Bottom, 0, 2}),
                         alignName);

// The shadow is pure green and the text white, so the two can be counted apart: white has full red
// and fails the test for red below 60. The text itself must still be found in its own box.
TEST_F(RenderDeviceTest, ShadowFallsAtItsOffset) {
    auto device = makeDevice(200, 100);
    device->clear(Color::black());
    TextStyle style;
    style.shadow = TextShadow{{0, 30}, Color(0, 1, 0)};
    device->drawText(std::vector<TextRun>{{"가나다", Color::white(), 24}}, {10, 10, 180, 40}, style);
    PixelImage image = device->readPixels();
    int green = 0;
    for (const Rgba8& pixel : image.pixels)
        green += pixel.g > 200 && pixel.r < 60;
    EXPECT_GT(green, 50);
    EXPECT_GT(test::countInk(image, {10, 10, 180, 30}).light, 50);
}

// Drawing the same label over ten frames must leave just two cached textures, one for each run,
// and not a new pair per frame.
TEST_F(RenderDeviceTest, TextTexturesLiveWhileDrawnAndGoWhenUnused) {
    auto device = makeDevice(200, 100);
    std::vector<TextRun> label{{"메달 ", Color::white(), 20}, {"1,234", Color::rgb(0xffd040), 20, true}};
    for (int frame = 0; frame < 10; ++frame) {
        device->drawText(label, {0, 0, 200, 100});
        device->present();
    }
    size_t kept = device->cachedTextTextures();
    EXPECT_EQ(kept, 2u);
    // The loop presents kFramesKept + 1 frames without the label, one more than an unused texture
    // is kept for. Ageing goes by presented frames, so nothing but present is needed here.
    for (uint64_t frame = 0; frame <= TextTextureCache::kFramesKept; ++frame)
        device->present();
    EXPECT_EQ(device->cachedTextTextures(), 0u);
}

// Walks through four frames: the first is drawn whole, an identical one not at all, a moved square
// only around its old and new places, and the last whole again because invalidate came before it.
TEST_F(RenderDeviceTest, FramesRedrawOnlyWhereTheyChanged) {
    auto device = makeDevice(200, 100);
    Texture red = test::solidTexture(*device, kRed);
    // Draws the complete scene each time, as a game would, and returns what present says: whether
    // there was anything new to show.
    auto frame = [&](float x) {
        device->clear(Color::black());
        device->fillRect({150, 0, 50, 100}, Color(0, 1, 0));
        device->drawTexture(red, quadOf({x, 10, 20, 20}));
        return device->present();
    };
    // Adds up the rectangles redrawn by the last present, so an empty list gives 0.
    auto area = [&] {
        long pixels = 0;
        for (const SDL_Rect& r : device->lastRedrawn()) pixels += static_cast<long>(r.w) * r.h;
        return pixels;
    };
    EXPECT_TRUE(frame(10));
    EXPECT_EQ(area(), 200 * 100);
    EXPECT_FALSE(frame(10)) << "an unchanged frame is neither drawn nor shown";
    EXPECT_EQ(area(), 0);
    // The two places of the 20 by 20 square make 800 pixels. The limit is 5000, which is just the
    // size of the green fill, so redrawing that unchanged fill as well would already fail.
    EXPECT_TRUE(frame(60));
    EXPECT_LT(area(), 200 * 100 / 4);
    const PixelImage image = device->readPixels();
    EXPECT_EQ(image.at(15, 20), kBlack) << "the old place is drawn again";
    EXPECT_EQ(image.at(65, 20), kRed);
    // The green fill was not part of the change, so its pixels must have survived from the earlier
    // frame.
    EXPECT_EQ(image.at(175, 50), kGreen);
    // The next frame has the same calls as the one before and would be skipped; invalidate makes
    // it be drawn in full all the same.
    device->invalidate();
    EXPECT_TRUE(frame(60));
    EXPECT_EQ(area(), 200 * 100);
}

// Scaled and tinted pictures come from copies made ahead; they must look as SDL draws the same
// quad itself.
TEST_F(RenderDeviceTest, PicturesDrawnFromCopiesLookAsSdlDrawsThem) {
    // Where the picture goes, which part of it is taken, as fractions of its width and height, and
    // the tint it is multiplied by.
    struct Case {
        Rect to;
        Rect uv;
        Color tint;
    };
    const Case cases[] = {
        {{10.4f, 7.7f, 40, 30}, {0, 0, 1, 1}, Color::white()},        // scaled up
        {{3, 2, 9.6f, 7.2f}, {0, 0, 1, 1}, Color::white()},           // scaled down
        {{5, 5, 32, 16}, {0, 0, 1, 1}, Color(1, 0.5f, 0.25f, 0.6f)},  // tinted and faded
        {{20, 10, 12, 16}, {0.25f, 0, 0.5f, 1}, Color(0.3f, 1, 1)},   // a part, tinted
        {{0, 0, 2, 16}, {0, 0, 0.05f, 1}, Color::white()},            // a gauge barely begun
    };
    // Neighbouring pixels differ in all channels, so a shift or a wrong scale shows up as a colour
    // difference. Every third pixel is opaque and the others have an alpha from 121 to 247, which
    // brings blending in too.
    std::vector<Rgba8> pixels(16 * 8);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {static_cast<uint8_t>(i * 2), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i % 16 * 16),
                     static_cast<uint8_t>(i % 3 == 0 ? 255 : 120 + i)};
    for (const Case& c : cases) {
        // The devices have a renderer each, and an SDL texture can only be drawn by the renderer
        // that made it, so the picture is uploaded twice.
        auto ours = makeDevice(64, 48);
        auto sdls = makeDevice(64, 48);
        Texture picture = Texture::fromPixels(ours->renderer(), 16, 8, pixels);
        Texture same = Texture::fromPixels(sdls->renderer(), 16, 8, pixels);
        ours->clear(Color::rgb(0x336699));
        ours->drawTexture(picture, quadOf(c.to), c.uv, c.tint);
        const PixelImage drawn = ours->readPixels();

        SDL_SetRenderDrawColor(&sdls->renderer(), 0x33, 0x66, 0x99, 255);
        SDL_RenderClear(&sdls->renderer());
        const Quad q = quadOf(c.to);
        // SDL takes vertex colours as bytes: the tint's 0.6 alpha becomes 153 and its 0.5 green
        // 128.
        const SDL_Color color{static_cast<Uint8>(std::lround(c.tint.r * 255)), static_cast<Uint8>(std::lround(c.tint.g * 255)),
                              static_cast<Uint8>(std::lround(c.tint.b * 255)), static_cast<Uint8>(std::lround(c.tint.a * 255))};
        // The quad's corners run clockwise from the top left, and the picture coordinates have to
        // follow the same order. The indices below split it into two triangles along the diagonal
        // from corner 0 to corner 2.
        const SDL_Vertex v[4] = {{{q[0].x, q[0].y}, color, {c.uv.x, c.uv.y}},
                                 {{q[1].x, q[1].y}, color, {c.uv.x + c.uv.w, c.uv.y}},
                                 {{q[2].x, q[2].y}, color, {c.uv.x + c.uv.w, c.uv.y + c.uv.h}},
                                 {{q[3].x, q[3].y}, color, {c.uv.x, c.uv.y + c.uv.h}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(&sdls->renderer(), same.sdl(), v, 4, indices, 6);
        const PixelImage expected = sdls->readPixels();
        // Keeps the largest difference in any colour channel over the whole image. The bytes are
        // widened to int before subtracting, so a negative difference is not wrapped; alpha is not
        // compared.
        int worst = 0;
        for (size_t i = 0; i < drawn.pixels.size(); ++i) {
            const Rgba8 a = drawn.pixels[i], b = expected.pixels[i];
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
        // SDL's plain blend rounds a level or two apart from its modulated one.
        EXPECT_LE(worst, c.tint == Color::white() ? 1 : 2) << "to " << c.to.x << "," << c.to.y << " " << c.to.w << "x" << c.to.h;
    }
}

// Calls the frame draws its own way (whole-pixel rectangles as rectangle fills) or leaves out
// (under an opaque picture or fill) must leave the pixels SDL's own drawing of every call leaves.
TEST_F(RenderDeviceTest, FillsAndCoveredCallsLookAsSdlDrawsThem) {
    // One call, made both through the device and through SDL. The picture flag counts only when
    // textured is set; otherwise the call is a plain fill with the colour.
    struct Call {
        Rect rect;
        Color color;
        bool picture;  // the see-through picture, or else an opaque one, instead of a fill
        bool textured;
    };
    const Color faded = Color::rgb(0x20c040, 100.0f / 255), opaque = Color::rgb(0xd08010);
    // The order matters: later calls cover earlier ones wholly or in part, and the see-through
    // ones let what lies beneath show. A call wrongly left out or drawn out of turn therefore
    // changes pixels.
    const Call calls[] = {
        {{3.3f, 4.6f, 40.2f, 30.5f}, faded, false, false},  // blended, between pixels
        {{12, 10, 6, 6}, faded, false, false},              // under a blended fill
        {{10, 8, 30, 20}, faded, false, false},             // blended, on whole pixels
        {{42, 27, 10, 5}, faded, false, false},             // under an opaque fill between pixels
        {{0, 0, 16, 8}, Color::white(), true, true},        // see-through picture, then covered
        {{44, 30, 16, 8}, Color::white(), true, true},      // see-through picture, partly covered
        {{0, 0, 24, 12}, Color::white(), false, true},      // opaque picture over the first
        {{40.5f, 25.5f, 20, 10}, opaque, false, false},     // opaque, between pixels
        {{0.125f, 40.7f, 30.5f, 6}, opaque, false, false},  // opaque, a backdrop's fractional sides
        {{50.2f, 13.85f, 0.9f, 23}, faded, false, false},   // under a pixel wide, 23 high truncating to 22
        {{-1.5f, 44.2f, 8, 2}, opaque, false, false},       // opaque, off the left edge
        {{2, 20, 36, 20}, opaque, false, false},            // opaque, on whole pixels
        {{8, 24, 10, 10}, faded, false, false},             // blended over an opaque fill
    };
    // Alpha runs from 60 to 187, so no pixel of this picture is opaque and whatever is under it
    // must still be drawn.
    std::vector<Rgba8> seeThrough(16 * 8);
    for (size_t i = 0; i < seeThrough.size(); ++i)
        seeThrough[i] = {static_cast<uint8_t>(i * 2), 90, static_cast<uint8_t>(i % 16 * 16), static_cast<uint8_t>(60 + i)};
    const std::vector<Rgba8> solid(24 * 12, Rgba8{40, 50, 200, 255});
    auto ours = makeDevice(64, 48);
    auto sdls = makeDevice(64, 48);
    const Texture ourPictures[2] = {Texture::fromPixels(ours->renderer(), 16, 8, seeThrough),
                                    Texture::fromPixels(ours->renderer(), 24, 12, solid)};
    const Texture sdlPictures[2] = {Texture::fromPixels(sdls->renderer(), 16, 8, seeThrough),
                                    Texture::fromPixels(sdls->renderer(), 24, 12, solid)};
    ours->clear(Color::rgb(0x336699));
    SDL_Renderer& sdl = sdls->renderer();
    SDL_SetRenderDrawColor(&sdl, 0x33, 0x66, 0x99, 255);
    SDL_RenderClear(&sdl);
    // A renderer's draw blend mode is off by default. Geometry without a texture uses it, so
    // without this line the faded fills would simply overwrite what is beneath them.
    SDL_SetRenderDrawBlendMode(&sdl, SDL_BLENDMODE_BLEND);
    for (const Call& c : calls) {
        const Texture* ourPicture = c.textured ? &ourPictures[c.picture ? 0 : 1] : nullptr;
        if (ourPicture)
            ours->drawTexture(*ourPicture, quadOf(c.rect));
        else
            ours->fillRect(c.rect, c.color);
        const Quad q = quadOf(c.rect);
        const SDL_Color color{static_cast<Uint8>(std::lround(c.color.r * 255)), static_cast<Uint8>(std::lround(c.color.g * 255)),
                              static_cast<Uint8>(std::lround(c.color.b * 255)), static_cast<Uint8>(std::lround(c.color.a * 255))};
        const SDL_Vertex v[4] = {{{q[0].x, q[0].y}, color, {0, 0}},
                                 {{q[1].x, q[1].y}, color, {1, 0}},
                                 {{q[2].x, q[2].y}, color, {1, 1}},
                                 {{q[3].x, q[3].y}, color, {0, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        // Without a texture SDL fills the triangles with the vertex colours alone, which makes
        // this the counterpart of fillRect.
        SDL_RenderGeometry(&sdl, c.textured ? sdlPictures[c.picture ? 0 : 1].sdl() : nullptr, v, 4, indices, 6);
    }
    const PixelImage drawn = ours->readPixels();
    const PixelImage expected = sdls->readPixels();
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) {
            const Rgba8 a = drawn.at(x, y), b = expected.at(x, y);
            // Unlike the scaled pictures above, these must match to the exact level. The first
            // differing pixel ends the test and is named in the message.
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "at " << x << "," << y;
        }
}

// Blended fills are blended into the target by the device itself: to the level of SDL's own, at
// every alpha over every level beneath.
TEST_F(RenderDeviceTest, BlendedFillsMatchSdlsAtEveryAlphaOverEveryLevel) {
    // A strip 256 wide in which red rises and green falls by one level per column. Blue wraps at
    // 256 to mix the levels further: at x = 100, y = 1 it is 750, stored as 238.
    std::vector<Rgba8> levels(256 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 256; ++x)
            levels[static_cast<size_t>(y * 256 + x)] = {static_cast<uint8_t>(x), static_cast<uint8_t>(255 - x),
                                                        static_cast<uint8_t>(x * 7 + y * 50), 255};
    auto ours = makeDevice(256, 256);
    auto sdls = makeDevice(256, 256);
    const Texture ourLevels = Texture::fromPixels(ours->renderer(), 256, 4, levels);
    const Texture sdlLevels = Texture::fromPixels(sdls->renderer(), 256, 4, levels);
    SDL_Renderer& sdl = sdls->renderer();
    SDL_SetRenderDrawBlendMode(&sdl, SDL_BLENDMODE_BLEND);
    // 64 bands of 4 rows fill the 256 by 256 target, so the same ramp lies under every row of
    // cells blended next.
    for (int row = 0; row < 64; ++row) {
        const SDL_Rect band{0, row * 4, 256, 4};
        ours->drawTexture(ourLevels, quadOf({0, static_cast<float>(row * 4), 256, 4}));
        SDL_RenderCopy(&sdl, sdlLevels.sdl(), nullptr, &band);
    }
    // Each alpha gets a cell of 16 by 16 pixels, 16 cells to a row: alpha 37 goes to column 5 of
    // row 2, at 80, 32. The fill colour changes with it, red wrapping past 255.
    for (int alpha = 0; alpha < 256; ++alpha) {
        const Rgba8 c{static_cast<uint8_t>(alpha * 3), static_cast<uint8_t>(200 - alpha / 2), 90,
                      static_cast<uint8_t>(alpha)};
        const SDL_Rect cell{alpha % 16 * 16, alpha / 16 * 16, 16, 16};
        // The device takes colours as fractions and SDL takes bytes, so each byte is divided by
        // 255 to ask both for the same colour.
        ours->fillRect({static_cast<float>(cell.x), static_cast<float>(cell.y), 16, 16},
                       Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
        SDL_SetRenderDrawColor(&sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(&sdl, &cell);
    }
    const PixelImage drawn = ours->readPixels();
    const PixelImage expected = sdls->readPixels();
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) ASSERT_EQ(drawn.at(x, y), expected.at(x, y)) << "at " << x << "," << y;
}

// A copy made for drawing a picture must not outlive the texture it was made from. The inner block
// ends the texture's life while the device lives on.
TEST_F(RenderDeviceTest, PictureCopiesGoWithTheirTexture) {
    auto device = makeDevice(64, 64);
    {
        Texture red = test::solidTexture(*device, kRed);
        // The half-transparent tint is what calls for a copy; the count after the frame shows that
        // one was made.
        device->drawTexture(red, quadOf({0, 0, 30, 30}), {0, 0, 1, 1}, Color(1, 1, 1, 0.5f));
        device->present();
        EXPECT_EQ(device->cachedPictureCopies(), 1u);
    }
    // The copy is gone by the end of this frame, which draws nothing.
    device->present();
    EXPECT_EQ(device->cachedPictureCopies(), 0u);
}

// The folder is never created, so the file can't be opened. The error must be a RenderError whose
// text holds the full path; FAIL is reached only if savePng returns as though it had worked.
TEST_F(RenderDeviceTest, SavingWhereNoFileCanBeMadeNamesThePath) {
    auto device = makeDevice(10, 10);
    std::filesystem::path file = assets.path() / "no such folder" / "shot.png";
    try {
        device->savePng(file);
        FAIL() << "saved into a missing folder";
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
}

// The dummy video driver has windows but no GPU: the device falls back to software and says so.
TEST(RenderDeviceWindowTest, WindowDeviceFallsBackToSoftwareAndDraws) {
    // SDL reads this hint when it picks a driver, so it has to be set before the video subsystem
    // starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The callback holds a reference to reports, so reports is declared first and outlives the
        // device. The enclosing block ends the device before its window is destroyed.
        std::vector<std::string> reports;
        auto device = RenderDevice::forWindow(*window, {}, {"assets", {}, [&](std::string_view message) {
                                                                reports.emplace_back(message);
                                                            }});
        EXPECT_EQ(device->width(), 64);
        EXPECT_EQ(device->height(), 48);
        device->clear(Color(1, 0, 0));
        EXPECT_THAT(device->readPixels().at(10, 10), NearColor(kRed));
        EXPECT_TRUE(device->present());
        // Repeats the same frame: present compares it with the one shown before and returns false.
        device->clear(Color(1, 0, 0));
        EXPECT_FALSE(device->present()) << "nothing changed";
        device->invalidate();
        device->clear(Color(1, 0, 0));
        EXPECT_TRUE(device->present()) << "an exposed window is shown again";
        // Just one message for the whole run: the fallback is reported once, and none of the
        // frames adds another.
        EXPECT_EQ(reports.size(), 1u);
    }
    // Undone in reverse order of the setup. Resetting the hint last lets later tests in the same
    // process start video with the usual choice of driver.
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace engine
