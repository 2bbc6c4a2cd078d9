/*
 * Packs lists of SVG images into one atlas document and checks the layout by its rules, not by
 * fixed coordinates. Each usable entry must get a rectangle of its own size, inside the atlas and
 * clear of the earlier ones, and its nested markup must appear in the document. Entries that
 * cannot be placed keep their index but get an empty rectangle.
 */
#include "engine/render/SvgAtlas.h"
#include <gtest/gtest.h>

using namespace engine;

namespace
{
bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    // Edges are half open: a rectangle at x 0 of width 10 and one at x 10 touch but do not
    // overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
} // namespace

TEST(SvgAtlasTest, EveryImageGetsAPlaceOfItsOwnSizeInsideTheWhole)
{
    SvgImage box(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)");
    SvgImage noBox("<svg><rect/></svg>");
    struct Case
    {
        std::vector<SvgAtlas::Entry> entries;
        int width;
    };
    // In the second case two images of 300 need 600 and the row holds 500, so each gets its own
    // row. The last case mixes in entries to leave out: no box, zero width and no image.
    const Case cases[] = {
        {{{&box, 1280, 720}, {&box, 575, 204}, {&box, 323, 204}, {&box, 323, 204}, {&box, 36, 36}}, 2048},
        {{{&box, 300, 10}, {&box, 300, 20}, {&box, 300, 30}}, 500}, // one a row
        {{{&box, 2400, 1080}, {&box, 50, 50}}, 2048},               // wider than the rows
        {{{&box, 1280, 720}, {&box, 700, 200}, {&box, 700, 100}}, 0}, // rows as wide as the widest
        {{{&noBox, 40, 40}, {&box, 0, 12}, {nullptr, 5, 5}, {&box, 7, 9}}, 2048},
    };
    for (const Case& c : cases)
    {
        SvgAtlas atlas = SvgAtlas::Make(c.entries, c.width);
        ASSERT_EQ(atlas.places.size(), c.entries.size());
        int widest = c.width; // rows are no wider, unless one image is
        for (size_t i = 0; i < c.entries.size(); ++i)
        {
            const SDL_Rect& at = atlas.places[i];
            const SvgAtlas::Entry& e = c.entries[i];
            if (!e.image || !e.image->CanSplit() || e.w <= 0 || e.h <= 0)
            {
                EXPECT_EQ(at.w, 0) << "left out: " << i;
                continue;
            }
            EXPECT_EQ(at.w, e.w);
            EXPECT_EQ(at.h, e.h);
            EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + at.w <= atlas.width && at.y + at.h <= atlas.height) << i;
            widest = std::max(widest, e.w);
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(atlas.places[j].w > 0 && Overlap(at, atlas.places[j])) << i << " and " << j;
            // The index makes the id prefix unique, "a0-", "a1-" and so on, so the same image can
            // be placed twice without its ids clashing.
            EXPECT_NE(atlas.document.find(e.image->Nested(at, "a" + std::to_string(i) + "-")), std::string::npos) << i;
        }
        EXPECT_LE(atlas.width, widest);
        // rfind with start 0 can match only at the very beginning, so this is a test for a prefix.
        EXPECT_EQ(atlas.document.rfind(R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" +
                                           std::to_string(atlas.width) + R"(" height=")" +
                                           std::to_string(atlas.height) + R"(">)",
                                       0),
                  0u);
    }
}
