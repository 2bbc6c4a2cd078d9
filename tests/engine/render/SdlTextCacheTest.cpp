#include "engine/core/Log.h"
#include "engine/render/SdlTextCache.h"
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace
{

/// A renderer that draws into memory, and the shipped font.
struct SdlTextCacheTest : ::testing::Test
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    bool ttf = TTF_Init() == 0;

    ~SdlTextCacheTest() override
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        if (ttf)
            TTF_Quit();
    }
};

struct Case
{
    std::string text;
    int size, align, outline;
};

} // namespace

// What the renderer-less helper made is what Get shows: the same size as a text Get renders
// itself, for plain and outlined texts, one line or more.
TEST_F(SdlTextCacheTest, TextRenderedAheadIsTheTextGetWouldRender)
{
    ASSERT_TRUE(ttf && renderer);
    for (const Case& c : std::vector<Case>{{"Level 1", 24, 0, 0}, {"Try Topple Tower!", 30, -1, 3},
                                           {"two\nlines", 18, 1, 0}})
    {
        SdlTextCache plain(renderer), ahead(nullptr);
        plain.SetFontFile(TOPPLE_TEST_FONT);
        ahead.SetFontFile(TOPPLE_TEST_FONT);
        ahead.RenderAhead(c.text, c.size, c.align, c.outline);
        ahead.SetRenderer(renderer);
        const SdlTextCache::Rendered* want = plain.Get(c.text, c.size, c.align, 1, c.outline);
        const SdlTextCache::Rendered* got = ahead.Get(c.text, c.size, c.align, 1, c.outline);
        ASSERT_TRUE(want && got && got->texture) << c.text;
        EXPECT_EQ(got->w, want->w) << c.text;
        EXPECT_EQ(got->h, want->h) << c.text;
        // Asked at another size, the text is rendered anew, not stretched from the early pixels.
        const SdlTextCache::Rendered* bigger = ahead.Get(c.text, c.size * 2, c.align, 1, c.outline);
        ASSERT_TRUE(bigger) << c.text;
        EXPECT_GT(bigger->h, want->h) << c.text;
    }
}

TEST_F(SdlTextCacheTest, WithoutAFontNothingIsRenderedAheadAndGetSaysSoOnce)
{
    std::vector<std::string> lines;
    Log::SetQuiet(true);
    Log::SetSink([&](const std::string& line) { lines.push_back(line); });
    SdlTextCache cache(nullptr);
    cache.SetFontFile("/nonexistent/font.ttf");
    cache.RenderAhead("Hello", 24, 0);
    cache.SetRenderer(renderer);
    EXPECT_EQ(cache.Get("Hello", 24, 0, 1), nullptr);
    EXPECT_EQ(cache.Get("Hello", 24, 0, 2), nullptr);
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
    EXPECT_EQ(lines.size(), 1u);
}
