#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using RoundedRectJoinsTest = test::OffscreenFixture;

// A scaled window puts panels at fractional places; the pieces must still meet.
TEST_F(RoundedRectJoinsTest, APanelAtAFractionalPlaceHasNoHairlineBetweenItsPieces) {
    auto device = makeDevice(80, 60);
    const Rgba8 red{255, 0, 0, 255};
    for (Rect rect :
         {Rect{10.4f, 10.6f, 50.3f, 30.7f}, Rect{9.5f, 8.5f, 41.5f, 33.5f}, Rect{10.7f, 9.2f, 20.2f, 12.9f}}) {
        device->clear(Color::black());
        device->fillRoundedRect(rect, 6, Color(1, 0, 0));
        PixelImage image = device->readPixels();
        const int midY = static_cast<int>(rect.y + rect.h / 2), midX = static_cast<int>(rect.x + rect.w / 2);
        for (int x = static_cast<int>(rect.x) + 2; x < static_cast<int>(rect.x + rect.w) - 1; ++x)
            ASSERT_EQ(image.at(x, midY), red) << "across at x " << x << " of " << rect.x << "+" << rect.w;
        for (int y = static_cast<int>(rect.y) + 2; y < static_cast<int>(rect.y + rect.h) - 1; ++y)
            ASSERT_EQ(image.at(midX, y), red) << "down at y " << y << " of " << rect.y << "+" << rect.h;
        // Along the corner pieces' inner sides too, a few pixels in from the outline.
        const int nearTop = static_cast<int>(rect.y) + 3;
        for (int x = static_cast<int>(rect.x) + 7; x < static_cast<int>(rect.x + rect.w) - 7; ++x)
            ASSERT_EQ(image.at(x, nearTop), red) << "near the top at x " << x;
    }
}

}  // namespace
}  // namespace engine
