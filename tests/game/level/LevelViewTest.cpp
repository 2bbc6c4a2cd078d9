#include "game/level/LevelView.h"
#include <gtest/gtest.h>

using game::FitLevel;
using game::ViewPlace;
using game::VisibleBox;
using game::WorldBox;

namespace
{
WorldBox Box(engine::Vec2 lo, engine::Vec2 hi)
{
    WorldBox b;
    b.Add(lo, hi);
    return b;
}
} // namespace

TEST(LevelViewTest, TheWholeLevelHoldsTheStartAndEveryBottleFromTheSlingsCorner)
{
    const ViewPlace start{{1.0f, 0.5f}, 6.0f}; // the game's camera: x -9.67..11.67, y -5.5..6.5 at 16:9
    struct Case
    {
        const char* what;
        engine::Vec2 screen;
        WorldBox bottles;
        float maxSize;
        bool unchanged; ///< every bottle already in view
        bool holds;     ///< the fitted view holds every bottle (false only where maxSize cuts it)
    };
    const Case cases[] = {
        {"all in view", {1280, 720}, Box({7, -1}, {10, 0}), 9.5f, true, true},
        {"right of the screen", {1280, 720}, Box({11, 0.5f}, {15, 2.2f}), 9.5f, false, true},
        {"above it", {1280, 720}, Box({5, 3}, {6, 9}), 9.5f, false, true},
        {"a wide phone shows more", {1560, 720}, Box({11, 0.5f}, {15, 2.2f}), 9.5f, false, true},
        {"a tablet's taller screen", {1280, 960}, Box({11, 0.5f}, {18.5f, 2.2f}), 9.5f, false, true},
        {"too far for the limit", {1280, 720}, Box({40, 0}, {41, 1}), 9.5f, false, false},
        {"no bottle", {1280, 720}, WorldBox{}, 9.5f, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ViewPlace fit = FitLevel(start, c.bottles, c.screen, c.maxSize);
        WorldBox shown = VisibleBox(fit, c.screen), before = VisibleBox(start, c.screen);
        EXPECT_EQ(fit.size == start.size && fit.centre == start.centre, c.unchanged);
        EXPECT_EQ(shown.Holds(c.bottles), c.holds);
        EXPECT_LE(fit.size, c.maxSize);
        EXPECT_GE(fit.size, start.size);
        // The sling's corner stays: the ground at the screen's foot, the sling at its left.
        EXPECT_NEAR(shown.min.x, before.min.x, 1e-3f);
        EXPECT_NEAR(shown.min.y, before.min.y, 1e-3f);
        EXPECT_TRUE(shown.Holds(before));
    }
}

TEST(LevelViewTest, TheFitIsTheSmallestThatHoldsTheBottles)
{
    const ViewPlace start{{1.0f, 0.5f}, 6.0f};
    WorldBox bottles = Box({11, 0}, {15, 2});
    ViewPlace fit = FitLevel(start, bottles, {1280, 720}, 20.0f);
    // From x -9.67 to 15 at 16:9: 24.67 wide, so half of it over 1280/720.
    EXPECT_NEAR(fit.size, (15.0f - (1.0f - 6.0f * 16.0f / 9.0f)) * 0.5f * 720.0f / 1280.0f, 1e-3f);
    EXPECT_NEAR(VisibleBox(fit, {1280, 720}).max.x, 15.0f, 1e-3f);
}
