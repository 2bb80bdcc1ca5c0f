#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

const char* kRedSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8" fill="#ff0000"/></svg>)";

class TextureWorkersTest : public test::OffscreenFixture {
protected:
    // Frames until the cache has taken every picture its workers were given.
    static void framesUntilMade(RenderDevice& device, int pictures) {
        // A limit of ten seconds makes a worker that never finishes fail the test instead of
        // hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (device.textures().work().made < pictures && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Presenting is what takes finished pictures into the cache; sleeping alone would
            // leave the count as it is.
            device.present();
        }
        // A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_EQ(device.textures().work().made, pictures);
    }
};

TEST_F(TextureWorkersTest, APictureMadeOnAWorkerComesWithALaterFrameAndAGrowingOneKeepsItsLastSize) {
    assets.write("flag.svg", kRedSvg);
    auto device = makeDevice(16, 16);
    TextureCache& cache = device->textures();
    cache.setWorkers(2);

    EXPECT_EQ(cache.get("flag", 8, 8).width(), 1) << "nothing while it is made";
    EXPECT_EQ(cache.get("flag", 8, 8).width(), 1) << "asked again: not made twice";
    framesUntilMade(*device, 1);
    const Texture& made = cache.get("flag", 8, 8);
    EXPECT_EQ(made.width(), 8);
    device->clear(Color::black());
    device->drawTexture(made, quadOf({0, 0, 16, 16}));
    EXPECT_EQ(device->readPixels().at(8, 8), (Rgba8{255, 0, 0, 255}));

    EXPECT_EQ(&cache.get("flag", 16, 16), &made) << "a new size draws as the one made meanwhile";
    framesUntilMade(*device, 2);
    EXPECT_EQ(cache.get("flag", 16, 16).width(), 16);
    // One for each of the two sizes, though the first was asked for twice while it was being made.
    EXPECT_EQ(cache.work().putOff, 2);
    EXPECT_TRUE(reports.empty());
}

TEST_F(TextureWorkersTest, FinishingTheWorkBringsEveryPictureUnderWayWithoutAFrame) {
    assets.write("flag.svg", kRedSvg);
    auto device = makeDevice(16, 16);
    TextureCache& cache = device->textures();
    EXPECT_FALSE(cache.finishWork()) << "no workers";
    cache.setWorkers(2);
    EXPECT_FALSE(cache.finishWork()) << "nothing under way";
    cache.get("flag", 8, 8);
    cache.get("flag", 24, 24);
    EXPECT_TRUE(cache.finishWork());
    EXPECT_EQ(cache.get("flag", 8, 8).width(), 8);
    EXPECT_EQ(cache.get("flag", 24, 24).width(), 24);
    EXPECT_FALSE(cache.finishWork());
}

TEST_F(TextureWorkersTest, ABrokenPictureFromAWorkerIsTheCheckerReportedOnce) {
    assets.write("broken.svg", "<svg><not closed");
    auto device = makeDevice(16, 16);
    device->textures().setWorkers(1);
    device->textures().get("broken", 16, 16);
    framesUntilMade(*device, 1);
    EXPECT_EQ(device->textures().get("broken", 16, 16).width(), 16);
    device->textures().get("broken", 32, 32);
    // The second broken size is counted as made as well, yet the path has been reported already
    // and adds no message.
    framesUntilMade(*device, 2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("broken picture for \"broken\""));
}

TEST_F(TextureWorkersTest, ACacheGoesWhileItsWorkersAreBusy) {
    for (int i = 0; i < 8; ++i) assets.write("p" + std::to_string(i) + ".svg", kRedSvg);
    auto device = makeDevice(16, 16);
    device->textures().setWorkers(2);
    // Eight large pictures for two workers, so that work is likely still waiting or running when
    // the device goes.
    for (int i = 0; i < 8; ++i) device->textures().get("p" + std::to_string(i), 512, 512);
    device.reset();  // joins the workers; nothing is left running on a freed cache
}

}  // namespace
}  // namespace engine
