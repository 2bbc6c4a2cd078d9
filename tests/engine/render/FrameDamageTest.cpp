// Which parts of the screen a new frame changes, and what the screen keeps showing.
#include "engine/render/FrameDamage.h"
#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace
{

// Takes the centre, not a corner: with the default size, Box(100, 100) covers 90 to 110 both ways.
DrawItem Box(float x, float y, float w = 20.0f, float h = 20.0f)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.center = {x, y};
    item.size = {w, h};
    item.color = {1.0f, 0.0f, 0.0f, 0.5f};
    return item;
}

// Box i belongs to item i. UpdateShown is given the items and their boxes side by side, so the
// order must match.
std::vector<ScreenBox> Boxes(const DrawList& list)
{
    std::vector<ScreenBox> out;
    for (const DrawItem& item : list.items)
        out.push_back(ItemBox(item));
    return out;
}

const ScreenBox kScreen{0.0f, 0.0f, 1280.0f, 720.0f};

/// The frame on screen: a backdrop and three boxes far apart.
DrawList Shown()
{
    // The cases change items by index: 0 is the backdrop, 1 to 3 the boxes at x 100, 600 and 1100.
    // The backdrop fills the screen and no case changes it, so it must not add to the damage.
    DrawList list;
    list.Add(Box(640.0f, 360.0f, 1280.0f, 720.0f));
    list.Add(Box(100.0f, 100.0f));
    list.Add(Box(600.0f, 100.0f));
    list.Add(Box(1100.0f, 600.0f));
    return list;
}

// Shared edges count as inside, so a box is inside itself.
bool Inside(const ScreenBox& inner, const ScreenBox& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

TEST(FrameDamageTest, OnlyWhatChangedIsDrawnAgain)
{
    struct Case
    {
        const char* what;
        std::function<void(DrawList&)> change;
        size_t areas;       // damaged boxes, standing apart
        // One area alone must hold it; two areas that cover it together do not count. An empty box
        // skips the check. For the turned box, the half diagonal is 14.14, so it reaches from
        // 85.86 to 114.14, and the expected 85 to 115 asks for that rounded outwards.
        ScreenBox covered;  // a box the damage must hold
    };
    // A move of 15 px takes the box from 90..110 to 105..125; the two overlap and make one area,
    // 90..125. A move of 30 px ends at 120..140, leaving a 10 px gap, so the old and new places
    // stay two areas.
    const std::vector<Case> cases = {
        {"nothing", [](DrawList&) {}, 0, {}},
        {"one box moves", [](DrawList& l) { l.items[1].center.x += 15.0f; }, 1, {90.0f, 90.0f, 125.0f, 110.0f}},
        {"one box jumps: before and after apart", [](DrawList& l) { l.items[1].center.x += 30.0f; }, 2,
         {120.0f, 90.0f, 140.0f, 110.0f}},
        {"two boxes far apart move", [](DrawList& l)
         {
             l.items[1].center.y += 5.0f;
             l.items[3].color.g = 1.0f;
         },
         2, {1090.0f, 590.0f, 1110.0f, 610.0f}},
        {"two boxes near each other become one area", [](DrawList& l)
         {
             // Now at 112..132, only 2 px from the first box's right edge at 110, so the two
             // damaged places join. The place it left at x 600 is the second area.
             l.items[2].center.x = 122.0f;
             l.items[1].center.y += 1.0f;
         },
         2 /* the old place of the second box stays apart */, {90.0f, 90.0f, 130.0f, 111.0f}},
        {"a box appears at the end", [](DrawList& l) { l.Add(Box(300.0f, 300.0f)); }, 1,
         {290.0f, 290.0f, 310.0f, 310.0f}},
        {"a box goes from the middle", [](DrawList& l) { l.items.erase(l.items.begin() + 2); }, 1,
         {590.0f, 90.0f, 610.0f, 110.0f}},
        {"a turned box reaches further", [](DrawList& l) { l.items[1].rotation = 45.0f; }, 1,
         {85.0f, 85.0f, 115.0f, 115.0f}},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, because UpdateShown changes both the list and its boxes.
        DrawList shown = Shown();
        std::vector<ScreenBox> boxes = Boxes(shown);
        DrawList next = Shown();
        c.change(next);
        FrameDamage damage = UpdateShown(shown, boxes, next, Boxes(next), kScreen);
        EXPECT_FALSE(damage.whole) << c.what;
        EXPECT_EQ(damage.areas.size(), c.areas) << c.what;
        if (!c.covered.Empty())
        {
            bool held = false;
            for (const ScreenBox& a : damage.areas)
                held = held || Inside(c.covered, a);
            EXPECT_TRUE(held) << c.what;
        }
        for (size_t i = 0; i < damage.areas.size(); ++i)
        {
            EXPECT_TRUE(Inside(damage.areas[i], kScreen)) << c.what;
            // Growing one area by a pixel before the test means that areas must not merely miss
            // each other but leave a gap, or they should have been joined.
            for (size_t j = i + 1; j < damage.areas.size(); ++j)
                EXPECT_FALSE(damage.areas[i].Grown(1.0f).Overlaps(damage.areas[j])) << c.what << ": areas apart";
        }
        // After the update the remembered frame must match the new one in length, also when an
        // item came or went, or the next comparison would pair the wrong items.
        EXPECT_EQ(shown.items.size(), next.items.size()) << c.what;
        EXPECT_EQ(boxes.size(), next.items.size()) << c.what;
    }
}

TEST(FrameDamageTest, ChangesTooSmallToSeeAddUpUntilTheyShow)
{
    DrawList shown = Shown();
    std::vector<ScreenBox> boxes = Boxes(shown);
    DrawList next = Shown();
    int drawnAt = 0;
    for (int frame = 1; frame <= 8 && drawnAt == 0; ++frame)
    {
        // Each step is too small to draw, so the remembered item must stay where it was last
        // drawn. If it followed every step, the difference would stay at 1/128 and never add up to
        // 4/128 = 1/32.
        next.items[1].center.x += 1.0f / 128.0f;
        if (!UpdateShown(shown, boxes, next, Boxes(next), kScreen).areas.empty())
            drawnAt = frame;
    }
    // A thirty-second of a pixel shows: the fourth step of a hundred-and-twenty-eighth.
    EXPECT_EQ(drawnAt, 4);
    // Once drawn, the remembered position catches up, and later changes are measured from there.
    EXPECT_FLOAT_EQ(shown.items[1].center.x, next.items[1].center.x);
}

TEST(FrameDamageTest, ABandAndATextReachAsFarAsTheyAreDrawn)
{
    DrawItem band;
    band.kind = DrawItem::Kind::Polyline;
    band.points = {{10.0f, 50.0f}, {60.0f, 50.0f}};
    band.widths = {4.0f, 8.0f};
    ScreenBox b = ItemBox(band);
    // The widest point, 8, reaches 4 px to each side. The box allows that much at the left end as
    // well, where the band itself is only 4 wide.
    EXPECT_LE(b.left, 10.0f - 4.0f);
    EXPECT_GE(b.bottom, 50.0f + 4.0f);

    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.center = {100.0f, 100.0f};
    text.size = {200.0f, 0.0f};
    text.align = -1; // from the box's left edge
    // The second argument is the measured text, 50 by 20. The 200 px box around x 100 begins at 0,
    // so the text runs from 0 to 50, and its height centred on y 100 puts the top at 90.
    ScreenBox t = ItemBox(text, {50.0f, 20.0f});
    EXPECT_FLOAT_EQ(t.left, 0.0f);
    EXPECT_FLOAT_EQ(t.right, 50.0f);
    EXPECT_FLOAT_EQ(t.top, 90.0f);
}
