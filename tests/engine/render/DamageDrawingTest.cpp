// Drawing only what changed gives the very picture of drawing the whole frame, whether the
// back buffer keeps the last frame or loses it after every present.
#include "engine/render/SdlRenderSystem.h"
#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace
{

struct MemoryBackend : SdlRenderSystem
{
    using SdlRenderSystem::Present;
    using SdlRenderSystem::SdlRenderSystem;
};

DrawItem Box(Vec2 center, Vec2 size, Color color, float turn = 0.0f)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.center = center;
    item.size = size;
    item.color = color;
    item.rotation = turn;
    return item;
}

/// Frame `n` of a small scene: a backdrop, a still half-clear box, a box that slides and turns
/// through it, and a band that comes and goes.
DrawList Frame(int n)
{
    DrawList list;
    list.Add(Box({640.0f, 500.0f}, {1280.0f, 440.0f}, {0.2f, 0.6f, 0.2f, 1.0f}));
    list.Add(Box({400.0f, 300.0f}, {200.0f, 200.0f}, {0.0f, 0.0f, 1.0f, 0.5f}));
    list.Add(Box({250.0f + 37.0f * static_cast<float>(n), 320.0f}, {90.0f, 60.0f}, {1.0f, 0.3f, 0.0f, 0.6f},
                 11.0f * static_cast<float>(n)));
    if (n % 3 == 0)
    {
        DrawItem band;
        band.kind = DrawItem::Kind::Polyline;
        band.points = {{900.0f, 100.0f}, {1000.0f, 180.0f + static_cast<float>(n)}};
        band.widths = {6.0f, 12.0f};
        band.colors = {{1.0f, 1.0f, 1.0f, 0.7f}, {1.0f, 1.0f, 0.0f, 0.7f}};
        list.Add(band);
    }
    return list;
}

const Color kSky{0.5f, 0.7f, 0.9f, 1.0f};

struct Canvas
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    std::shared_ptr<SdlContext> context = std::make_shared<SdlContext>();
    Canvas() { context->renderer = SDL_CreateSoftwareRenderer(surface); }
    ~Canvas()
    {
        context.reset();
        SDL_FreeSurface(surface);
    }
    Uint32 Pixel(int x, int y) const
    {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
    }
    /// How many pixels differ from `other`'s, but for the corner where the first frames leave
    /// the back buffer's probe (a whole frame drawn first has it).
    int Differences(const Canvas& other) const
    {
        int n = 0;
        for (int y = 0; y < surface->h; ++y)
        {
            auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(other.surface->pixels) +
                                                      y * other.surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                n += a[x] != b[x] && (x >= 2 || y >= 2);
        }
        return n;
    }
};

/// The frame drawn whole by a backend that has drawn nothing before.
int DifferencesFromWhole(const Canvas& drawn, int n)
{
    Canvas whole;
    MemoryBackend backend(whole.context);
    backend.Present(Frame(n), kSky);
    return drawn.Differences(whole);
}

} // namespace

TEST(DamageDrawingTest, AKeptBackBufferGetsOnlyTheChangedPartsAndShowsTheWholeFrame)
{
    Canvas canvas;
    MemoryBackend backend(canvas.context);
    for (int n = 0; n < 12; ++n)
    {
        auto before = backend.Cost();
        backend.Present(Frame(n), kSky);
        ASSERT_EQ(DifferencesFromWhole(canvas, n), 0) << "frame " << n;
        auto after = backend.Cost();
        // Past the first frames, which prove the buffer keeps its pixels, a frame paints little
        // and the probe's corner shows the sky again.
        if (n >= 5)
        {
            EXPECT_LT(after.screens - before.screens, 0.2) << "frame " << n;
            EXPECT_EQ(canvas.Pixel(0, 0), SDL_MapRGB(canvas.surface->format, 128, 179, 230)) << "frame " << n;
        }
    }
}

TEST(DamageDrawingTest, ALostBackBufferGetsTheComposedScreenAndShowsTheWholeFrame)
{
    Canvas canvas;
    MemoryBackend backend(canvas.context);
    for (int n = 0; n < 12; ++n)
    {
        backend.Present(Frame(n), kSky);
        ASSERT_EQ(DifferencesFromWhole(canvas, n), 0) << "frame " << n;
        if (n >= 2)
        {
            EXPECT_EQ(canvas.Pixel(0, 0), SDL_MapRGB(canvas.surface->format, 128, 179, 230)) << "frame " << n;
        }
        // What a lost buffer may hold when the next frame begins.
        std::memset(canvas.surface->pixels, 0x5a, static_cast<size_t>(canvas.surface->pitch) * 720);
    }
}
