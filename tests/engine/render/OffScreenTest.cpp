/*
 * Checks the decision whether a draw item lies outside the screen, from two sides. The first test
 * hands placed sprites and texts to OffScreen and compares the answer with a table. The second
 * renders real strings with SDL_ttf and requires the box that TextBound works out from the item
 * alone to enclose the box ItemBox gives for the rendered size. A bound that is too large only
 * keeps a hidden text, while one that is too small would lose a visible one, so the checks are
 * one-sided.
 */
#include "engine/render/OffScreen.h"
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace
{

constexpr Vec2 kScreen{1280.0f, 720.0f};

DrawItem Sprite(Vec2 center, Vec2 size, float rotation = 0.0f)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.center = center;
    item.size = size;
    item.rotation = rotation;
    return item;
}

// The box stays 200 x 40 whatever the string, so a long text sticks out of it. Forty W around x =
// 1900 have a box from 1800 to 2000, yet the table expects them not to be off: the answer cannot
// come from `size` alone. An `align` of -1 is left and 1 is right.
DrawItem Text(std::string text, Vec2 center, int align, float fontSize = 20.0f, float rotation = 0.0f)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = std::move(text);
    item.center = center;
    item.size = {200.0f, 40.0f};
    item.align = align;
    item.fontSize = fontSize;
    item.rotation = rotation;
    return item;
}

struct Case
{
    const char* what;
    DrawItem item;
    bool off;
};

} // namespace

TEST(OffScreenTest, OnlyItemsWhollyOutsideTheScreenAreOff)
{
    // The sprite at x = -40 spans -90 to 10, so 10 px still show. The one at 1340 spans 1290 to
    // 1390; turned by 45 degrees its half width grows from 50 to about 70.7, which puts the corner
    // at 1269.3, inside 1280.
    const std::vector<Case> cases = {
        {"a sprite in the middle", Sprite({640.0f, 360.0f}, {100.0f, 100.0f}), false},
        {"a sprite over the left edge", Sprite({-40.0f, 360.0f}, {100.0f, 100.0f}), false},
        {"a sprite just past the right edge", Sprite({1340.0f, 360.0f}, {100.0f, 100.0f}), true},
        {"a sprite a page to the right", Sprite({1920.0f, 360.0f}, {600.0f, 400.0f}), true},
        {"a sprite above", Sprite({640.0f, -60.0f}, {100.0f, 100.0f}), true},
        {"a sprite below", Sprite({640.0f, 790.0f}, {100.0f, 100.0f}), true},
        // Unturned it ends 10 px short of the screen; turned by 45 degrees its corner reaches in.
        {"a turned sprite whose corner reaches in", Sprite({1340.0f, 360.0f}, {100.0f, 100.0f}, 45.0f), false},
        {"a text left of the screen, aligned right to it", Text("Jungle 1-20", {-60.0f, 360.0f}, 1), false},
        {"a text a page to the right", Text("Jungle 1-20", {1920.0f, 360.0f}, 0), true},
        {"a text a page to the left, aligned left", Text("Jungle 1-20", {-700.0f, 360.0f}, -1), true},
        {"a long text starting a page away", Text(std::string(40, 'W'), {1900.0f, 360.0f}, 0), false},
        {"a turned text beside the screen", Text("Jungle", {1330.0f, 360.0f}, -1, 20.0f, 90.0f), false},
        {"a text of many lines below, reaching up", Text("a\nb\nc\nd", {640.0f, 800.0f}, 0), false},
        {"a text of many lines far below", Text("a\nb\nc\nd", {640.0f, 1100.0f}, 0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffScreen(c.item, kScreen), c.off) << c.what;
}

// The bound holds the text as the text cache renders it (the shipped font, lines broken at
// newlines) and the backend places it, whatever its lines, size, outline, alignment and turn.
TEST(OffScreenTest, TextBoundHoldsTheRenderedText)
{
    ASSERT_EQ(TTF_Init(), 0);
    struct TextCase
    {
        std::string text;
        float fontSize, outline;
        int align;
        float rotation;
    };
    const std::vector<TextCase> cases = {
        {"Jungle 1-20", 28.0f, 0.0f, 0, 0.0f},  {"WWWWWWWW", 40.0f, 3.0f, -1, 0.0f},
        {"0/100", 8.0f, 1.0f, 1, 30.0f},        {"Clear 6 Jungle levels\nto open", 22.0f, 2.0f, 0, 90.0f},
        {"Ünïcödé — “quotes”", 34.0f, 0.0f, 1, -15.0f},
    };
    for (const TextCase& c : cases)
    {
        DrawItem item = Text(c.text, {640.0f, 360.0f}, c.align, c.fontSize, c.rotation);
        item.outline = c.outline;
        TTF_Font* font = TTF_OpenFont(TOPPLE_TEST_FONT, static_cast<int>(c.fontSize));
        ASSERT_NE(font, nullptr);
        // The outline has to be set before rendering, because it makes the surface larger.
        TTF_SetFontOutline(font, static_cast<int>(c.outline));
        // A wrap length of 0 breaks lines only at newline characters.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), {255, 255, 255, 255}, 0);
        TTF_CloseFont(font);
        ASSERT_NE(rendered, nullptr) << c.text;
        // ItemBox gets the measured size here, while TextBound below has to manage without it.
        ScreenBox real =
            ItemBox(item, {static_cast<float>(rendered->w), static_cast<float>(rendered->h)});
        SDL_FreeSurface(rendered);
        ScreenBox bound = TextBound(item);
        EXPECT_LE(bound.left, real.left) << c.text;
        EXPECT_LE(bound.top, real.top) << c.text;
        EXPECT_GE(bound.right, real.right) << c.text;
        EXPECT_GE(bound.bottom, real.bottom) << c.text;
    }
    TTF_Quit();
}
