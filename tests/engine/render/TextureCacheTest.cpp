/*
 * Checks how the texture cache turns picture files into textures: the size an SVG or a PNG comes
 * out at, what is drawn in place of a picture that is late or cannot be read, and when pictures
 * are dropped. A test writes its files into the fixture's asset folder, makes an offscreen device
 * and asks that device's cache for pictures by path without the extension. Calling present ends a
 * frame, which renews the time budget and lets the cache drop pictures. Results are read from
 * texture sizes, from the cache's counters, from pixels of the target and from the reports the
 * fixture collects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using test::NearColor;

// The two colours of the checker that stands in for a picture that is missing or broken.
constexpr Rgba8 kMagenta{255, 0, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

// Left half red, right half blue; 20 × 10 of its own.
const char* kFlagSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">
  <rect width="10" height="10" fill="#ff0000"/><rect x="10" width="10" height="10" fill="#0000ff"/></svg>)";

using TextureCacheTest = test::OffscreenFixture;

TEST_F(TextureCacheTest, SvgIsRasterisedAtTheSizeAskedAndCachedPerSize) {
    assets.write("sword origin/12.svg", kFlagSvg);
    auto device = makeDevice(40, 40);
    TextureCache& cache = device->textures();

    const Texture& square = cache.get("sword origin/12", 40, 40);
    // The same address means the cached texture was returned and not an equal one made again.
    EXPECT_EQ(&cache.get("sword origin/12", 40, 40), &square);
    EXPECT_EQ(square.width(), 40);
    EXPECT_EQ(square.height(), 40);
    struct Size {
        int askedWidth, askedHeight, width, height;
    };
    // A side of 0 is worked out from the picture's own shape, 20 by 10: width 30 gives height 30 *
    // 10 / 20 = 15, and height 30 gives width 60. With both at 0 the picture keeps its own size.
    // The width of 60 and the height of 40 expected below therefore come from two different
    // requests.
    for (Size size : {Size{0, 0, 20, 10}, Size{30, 0, 30, 15}, Size{0, 30, 60, 30}}) {
        const Texture& texture = cache.get("sword origin/12", size.askedWidth, size.askedHeight);
        EXPECT_EQ(texture.width(), size.width) << size.askedWidth << "x" << size.askedHeight;
        EXPECT_EQ(texture.height(), size.height) << size.askedWidth << "x" << size.askedHeight;
    }
    // The largest of each side, as the browser build packs the picture at.
    EXPECT_EQ(cache.largestSizes(), (TextureCache::Sizes{{"sword origin/12", {60, 40}}}));

    // Stretched, not fitted: the square shows both halves from top to bottom.
    device->clear(Color::black());
    device->drawTexture(square, quadOf({0, 0, 40, 40}));
    PixelImage image = device->readPixels();
    // Fitted with its shape kept, the flag would be a band 40 by 20 in the middle, and rows 1 and
    // 38 would still be black. The columns read lie well away from the seam at 20, where the
    // colours may blend.
    for (int y : {1, 20, 38}) {
        EXPECT_THAT(image.at(5, y), NearColor(Rgba8{255, 0, 0, 255})) << y;
        EXPECT_THAT(image.at(35, y), NearColor(Rgba8{0, 0, 255, 255})) << y;
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextureCacheTest, AFrameBudgetDefersNewPicturesToLaterFrames) {
    assets.write("a.svg", kFlagSvg);
    assets.write("b.svg", kFlagSvg);
    auto device = makeDevice(40, 40);
    TextureCache& cache = device->textures();
    cache.setFrameBudget(1e-9);  // spent by the first picture of a frame

    EXPECT_EQ(cache.get("a", 20, 10).width(), 20);
    EXPECT_EQ(cache.get("b", 20, 10).width(), 1) << "over the budget: drawn as nothing for now";
    EXPECT_EQ(cache.get("a", 20, 10).width(), 20) << "made pictures are always there";
    // The budget counts per frame, so the picture put off has to be asked for again after this.
    device->present();
    EXPECT_EQ(cache.get("b", 20, 10).width(), 20) << "made on the next frame";
}

TEST_F(TextureCacheTest, PicturesNoFrameDrewLatelyGoBeyondTheBudgetButAFramesOwnStay) {
    for (const char* name : {"a.svg", "b.svg", "c.svg"}) assets.write(name, kFlagSvg);
    auto device = makeDevice(40, 40);
    // The side below comes from 0.6 of the budget at four bytes a pixel, so two pictures take 1.2
    // budgets and one fits.
    TextureCache& cache = device->textures();
    // Each picture takes over half the budget: two are more than it.
    const int side = static_cast<int>(std::sqrt(TextureCache::kByteBudget / 4 * 0.6));
    // Returns the running total of pictures made, not the number for this frame: a total that
    // stays the same means everything came from the cache.
    auto frame = [&](std::initializer_list<const char*> drawn) {
        for (const char* path : drawn) EXPECT_EQ(cache.get(path, side, side).width(), side) << path;
        device->present();
        return cache.work().made;
    };

    EXPECT_EQ(frame({"a", "b"}), 2) << "a frame's own pictures are all kept, over the budget";
    EXPECT_EQ(frame({"a", "b"}), 2);
    EXPECT_EQ(frame({"c"}), 3) << "a and b, not drawn in that frame, go beyond the budget";
    EXPECT_LE(cache.bytes(), TextureCache::kByteBudget);
    EXPECT_EQ(frame({"c"}), 3);
    EXPECT_EQ(frame({"a"}), 4) << "made again";
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextureCacheTest, PngIsUsedWhenThereIsNoSvg) {
    auto device = makeDevice(30, 20);
    device->clear(Color(0, 1, 0));
    // The folder has to be there before the device can save a file into it.
    std::filesystem::create_directories(assets.path() / "shots");
    device->savePng(assets.path() / "shots" / "green.png");
    const Texture& texture = device->textures().get("shots/green", 100, 100);
    // A PNG keeps its own size whatever was asked for, unlike an SVG.
    EXPECT_EQ(texture.width(), 30);
    EXPECT_EQ(texture.height(), 20);
    // Clears away the green the file was saved from, so that green read back can come from the
    // texture alone.
    device->clear(Color::black());
    device->drawTexture(texture, quadOf({0, 0, 30, 20}));
    EXPECT_THAT(device->readPixels().at(15, 10), NearColor(Rgba8{0, 255, 0, 255}));
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesBecomeACheckerReportedOncePerPath) {
    assets.write("broken.svg", "<svg><not closed");
    auto device = makeDevice(64, 64);
    // Two bad paths at three sizes make six failed pictures but two reports, in the order the
    // paths were first asked for.
    for (int side : {16, 32, 64}) {
        const Texture& missing = device->textures().get("bosses/none", side, side);
        EXPECT_EQ(missing.width(), side);
        device->textures().get("broken", side, side);
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("bosses/none"));
    EXPECT_THAT(reports[1], ::testing::HasSubstr("broken"));

    device->clear(Color::white());
    device->drawTexture(device->textures().get("broken", 64, 64), quadOf({0, 0, 64, 64}));
    PixelImage image = device->readPixels();
    // Going from 2 to 10 crosses one edge of the checker, so one step changes the colour and a
    // step in both directions brings it back.
    EXPECT_THAT(image.at(2, 2), NearColor(kMagenta));
    EXPECT_THAT(image.at(10, 2), NearColor(kBlack));
    EXPECT_THAT(image.at(10, 10), NearColor(kMagenta));
}

}  // namespace
}  // namespace engine
