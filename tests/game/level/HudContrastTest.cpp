// The game scene's HUD texts drawn by the SDL backend over each chapter's scenery, in memory: the
// contrast between each text and what lies right around its glyphs, with and without its
// outline. Prints the figures (run game_tests --gtest_filter='HudContrast*' to read them).
#include "../GameFixture.h"
#include "app/Paths.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Contrast.h"
#include "engine/render/SdlRenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "engine/runtime/ContentInstall.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

constexpr int kW = 1280, kH = 720;
constexpr float kNeeded = 4.5f;

/// The SDL backend drawing into memory; Present opened up for the test.
struct MemoryBackend : engine::SdlRenderSystem
{
    using SdlRenderSystem::Present;
    using SdlRenderSystem::SdlRenderSystem;
};

/// One drawn frame as colours, row by row.
using Pixels = std::vector<engine::Color>;

/// What the ring round one text's glyphs holds: its worst (lowest) and median contrast with the text.
struct Ring
{
    float worst = 0.0f;
    float median = 0.0f;
    size_t pixels = 0;
};

struct HudContrast : game_test::GameFixture
{
    std::string contentDir = TOPPLE_SOURCE_DIR "/content";
    engine::ContentLibrary& content = UseContent(contentDir);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    std::shared_ptr<engine::SdlContext> context = std::make_shared<engine::SdlContext>();
    std::unique_ptr<MemoryBackend> backend;

    HudContrast()
    {
        context->ttf = TTF_Init() == 0;
        context->renderer = SDL_CreateSoftwareRenderer(target);
        backend = std::make_unique<MemoryBackend>(context);
        backend->SetSpriteDirectory(contentDir + "/sprites");
        backend->SetFontFile(app::FontFile(contentDir));
    }
    ~HudContrast() override
    {
        backend.reset();
        context.reset();
        SDL_FreeSurface(target);
        engine::Log::SetQuiet(false);
    }

    /// Draws `list` and reads the frame back.
    Pixels Draw(const engine::DrawList& list, engine::Color clear)
    {
        backend->Present(list, clear);
        Pixels out(static_cast<size_t>(kW * kH));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(static_cast<Uint32*>(target->pixels)[y * (target->pitch / 4) + x], target->format, &r,
                           &g, &b);
                out[static_cast<size_t>(y * kW + x)] = {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
            }
        return out;
    }
};

/// The ring: pixels no glyph covers within `radius` pixels of one that a glyph covers at least half,
/// in the box of `item`. Coverage comes from two frames that differ only in the text's colour (its
/// own and black): where the glyphs cover a pixel fully the two differ by the text's colour.
Ring Measure(const engine::DrawItem& item, const Pixels& lit, const Pixels& dark, const Pixels& look, int radius)
{
    auto coverage = [&](int x, int y)
    {
        size_t i = static_cast<size_t>(y * kW + x);
        float full = std::max({item.color.r, item.color.g, item.color.b, 1e-3f});
        return std::max({lit[i].r - dark[i].r, lit[i].g - dark[i].g, lit[i].b - dark[i].b}) / full;
    };
    int x0 = std::max(0, static_cast<int>(item.center.x - item.size.x * 0.5f) - 8);
    int x1 = std::min(kW - 1, static_cast<int>(item.center.x + item.size.x * 0.5f) + 8);
    int y0 = std::max(0, static_cast<int>(item.center.y - item.size.y * 0.5f) - 8);
    int y1 = std::min(kH - 1, static_cast<int>(item.center.y + item.size.y * 0.5f) + 8);
    std::vector<float> ratios;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            if (coverage(x, y) > 0.05f)
                continue;
            bool near = false;
            for (int dy = -radius; dy <= radius && !near; ++dy)
                for (int dx = -radius; dx <= radius && !near; ++dx)
                    near = dx * dx + dy * dy <= radius * radius && x + dx >= 0 && x + dx < kW && y + dy >= 0 &&
                           y + dy < kH && coverage(x + dx, y + dy) >= 0.5f;
            if (near)
                ratios.push_back(engine::ContrastRatio(item.color, look[static_cast<size_t>(y * kW + x)]));
        }
    Ring ring;
    ring.pixels = ratios.size();
    if (ratios.empty())
        return ring;
    std::sort(ratios.begin(), ratios.end());
    ring.worst = ratios.front();
    ring.median = ratios[ratios.size() / 2];
    return ring;
}

} // namespace

TEST_F(HudContrast, EveryHudTextStandsOutFromWhatSurroundsItsGlyphsOnEveryChapter)
{
    ASSERT_NE(context->renderer, nullptr);
    std::printf("chapter    text       ring px  without outline (median, worst)  with outline (median, worst)\n");
    for (const char* chapter : {"Jungle", "Breakable", "Chrismas"})
    {
        SCOPED_TRACE(chapter);
        e.GetPrefs().SetString("CurrentActiveChapter", chapter);
        e.LoadScene("Main");
        for (int i = 0; i < 3; ++i)
            e.RunFrame(1.0f / 60.0f);
        engine::DrawList frame = e.GetRender().LastFrame();
        engine::Camera* camera = e.GetScene().FindObjectOfType<engine::Camera>();
        engine::Color clear = camera ? camera->backgroundColor : engine::Camera::kDefaultBackground;
        engine::DrawList bare = frame;
        for (engine::DrawItem& item : bare.items)
            item.outline = 0.0f;
        Pixels withOutline = Draw(frame, clear), without = Draw(bare, clear);
        int outlined = 0;
        for (size_t k = 0; k < frame.items.size(); ++k)
        {
            const engine::DrawItem& item = frame.items[k];
            if (item.kind != engine::DrawItem::Kind::Text || item.outline <= 0.0f)
                continue;
            ++outlined;
            engine::DrawList black = frame;
            black.items[k].color = {0.0f, 0.0f, 0.0f, item.color.a};
            Pixels dark = Draw(black, clear);
            // Right around the glyphs: the whole outline's width, its soft outer edge included.
            int radius = std::max(1, static_cast<int>(std::lround(item.outline)));
            Ring before = Measure(item, withOutline, dark, without, radius);
            Ring after = Measure(item, withOutline, dark, withOutline, radius);
            std::printf("%-10s %-10s %7zu  %6.2f : 1, %6.2f : 1              %6.2f : 1, %6.2f : 1\n", chapter,
                        ("\"" + item.text + "\"").c_str(), after.pixels, before.median, before.worst, after.median,
                        after.worst);
            ASSERT_GT(after.pixels, 50u) << item.text;
            EXPECT_GE(after.worst, kNeeded) << item.text;
        }
        EXPECT_EQ(outlined, 3) << "the level, bottle and coin counts";
    }
}
