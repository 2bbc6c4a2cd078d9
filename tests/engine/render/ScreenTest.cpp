/*
 * Covers the logical screen size chosen for a window, the mapping of window points onto it and the
 * part of the world a view then shows. Screen::FitTo changes state shared by the whole process,
 * which FromWindow and View read, so tests that need another shape hold a ScreenShape, whose
 * destructor restores the design size for the tests after them.
 */
#include "engine/render/Screen.h"
#include "engine/render/DrawList.h"
#include <gtest/gtest.h>

using engine::Screen;
using engine::Vec2;

namespace
{
/// Gives the screen a shape for one test and the design area back afterwards.
struct ScreenShape
{
    ScreenShape(float w, float h) { Screen::FitTo(w, h); }
    ~ScreenShape() { Screen::FitTo(engine::kScreenWidth, engine::kScreenHeight); }
};
} // namespace

TEST(ScreenTest, TheScreenWidensOrHeightensAroundTheDesignArea)
{
    struct Case
    {
        const char* what;
        Vec2 window, logical;
    };
    // A window wider than 16:9 keeps the height of 720 and widens: 720 * 2340 / 1080 = 1560. A
    // narrower one keeps the width of 1280 and grows in height: 1280 * 768 / 1024 = 960. A window
    // of size zero falls back to the design size.
    const Case cases[] = {
        {"16:9", {1920, 1080}, {1280, 720}},
        {"19.5:9 phone", {2340, 1080}, {1560, 720}},
        {"phone in CSS pixels", {915, 412}, {720.0f * 915 / 412, 720}},
        {"4:3 tablet", {1024, 768}, {1280, 960}},
        {"square", {1000, 1000}, {1280, 1280}},
        {"past the widest shape", {3440, 1000}, {720.0f * Screen::kWidestAspect, 720}},
        {"portrait", {412, 915}, {1280, 1280.0f * 915 / 412}},
        {"no window", {0, 0}, {1280, 720}},
    };
    for (const Case& c : cases)
    {
        Vec2 s = Screen::SizeFor(c.window.x, c.window.y);
        EXPECT_FLOAT_EQ(s.x, c.logical.x) << c.what;
        EXPECT_FLOAT_EQ(s.y, c.logical.y) << c.what;
    }
}

TEST(ScreenTest, AWindowPointMapsOnceOntoTheScreen)
{
    struct Case
    {
        const char* what;
        Vec2 output;  ///< the window's pixels, which give the screen its shape
        Vec2 window;  ///< what the point is measured in
        Vec2 point, expected;
    };
    // A point is taken as a fraction of `window` and scaled to the logical size: 585 of 1170 is
    // half, and half of 1560 is 780.
    const Case cases[] = {
        {"same shape, twice the size", {2560, 1440}, {2560, 1440}, {1280, 720}, {640, 360}},
        {"a wide phone's corner", {2340, 1080}, {2340, 1080}, {2340, 1080}, {1560, 720}},
        {"high-DPI: points of a window of twice the pixels", {2340, 1080}, {1170, 540}, {585, 270}, {780, 360}},
        {"a tablet's centre", {1024, 768}, {1024, 768}, {512, 384}, {640, 480}},
        {"a finger's fraction of a wide phone", {2340, 1080}, {1, 1}, {0.25f, 0.5f}, {390, 360}},
        {"between bars past the widest shape", {3440, 1000}, {3440, 1000}, {1720, 500}, {864, 360}},
    };
    for (const Case& c : cases)
    {
        // Lives for one pass of the loop, so the shape is set back before the next case.
        ScreenShape shape(c.output.x, c.output.y);
        Vec2 s = Screen::FromWindow(c.point, c.window);
        EXPECT_NEAR(s.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(s.y, c.expected.y, 1e-3f) << c.what;
    }
}

TEST(ScreenTest, AWiderScreenShowsMoreWorldAtTheSameScale)
{
    ScreenShape shape(2340, 1080);
    // A half height of 6 units makes 12 units over 720 px, which is 60 px per unit. The 1560 px of
    // width then show 26 units, 13 to each side. World y points up, so the top edge is at 0.5 + 6.
    engine::View view{{1.0f, 0.5f}, 6.0f};
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 60.0f);
    // The camera's centre stays the screen's centre; the edges reach further out.
    Vec2 centre = view.WorldToScreen({1.0f, 0.5f});
    EXPECT_FLOAT_EQ(centre.x, 780.0f);
    EXPECT_FLOAT_EQ(view.ScreenToWorld({0.0f, 0.0f}).x, 1.0f - 13.0f);
    EXPECT_FLOAT_EQ(view.ScreenToWorld({0.0f, 0.0f}).y, 0.5f + 6.0f);
}
