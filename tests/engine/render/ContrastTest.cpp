#include "engine/render/Contrast.h"
#include <gtest/gtest.h>

using engine::Color;

TEST(ContrastTest, RatiosOfKnownPairs)
{
    struct Case
    {
        Color a, b;
        float ratio;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, {0, 0, 0, 1}, 21.0f},
        {{0, 0, 0, 1}, {1, 1, 1, 1}, 21.0f},                  // either order
        {{1, 1, 1, 1}, {1, 1, 1, 0}, 1.0f},                   // alpha plays no part
        {{1, 1, 1, 1}, {0x76 / 255.f, 0x76 / 255.f, 0x76 / 255.f, 1}, 4.54f}, // the lightest grey for white text
        {{1, 1, 1, 1}, {0x6c / 255.f, 0xc6 / 255.f, 0xff / 255.f, 1}, 1.88f}, // white on a sky blue
        {{1, 0, 0, 1}, {0, 0, 1, 1}, 2.15f},                  // the channels weigh differently
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::ContrastRatio(c.a, c.b), c.ratio, 0.01f) << c.ratio;
}
