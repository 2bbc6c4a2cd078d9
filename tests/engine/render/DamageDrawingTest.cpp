// Drawing only what changed gives the very picture of drawing the whole frame, whether the
// back buffer keeps the last frame or loses it after every present.
#include "engine/render/SdlRenderSystem.h"
#include <SDL.h>
#include <cstring>
#include <filesystem>
#include <fstream>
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
int DifferencesFromWhole(const Canvas& drawn, int n, DrawList (*frame)(int) = Frame, const std::string& sprites = {})
{
    Canvas whole;
    MemoryBackend backend(whole.context);
    if (!sprites.empty())
        backend.SetSpriteDirectory(sprites);
    backend.Present(frame(n), kSky);
    return drawn.Differences(whole);
}

/// Frame `n` of a level: a red box that an opaque backdrop sprite bigger than the screen hides,
/// the backdrop moving sideways with the view, and a box sliding over it.
DrawList BackdropFrame(int n)
{
    DrawList list;
    list.Add(Box({300.0f, 300.0f}, {100.0f, 100.0f}, {1.0f, 0.0f, 0.0f, 1.0f}));
    DrawItem backdrop;
    backdrop.sprite = "backdrop";
    backdrop.center = {640.0f - 3.5f * static_cast<float>(n / 2), 360.0f};
    backdrop.size = {1500.0f, 760.0f};
    list.Add(backdrop);
    list.Add(Box({250.0f + 37.0f * static_cast<float>(n), 320.0f}, {90.0f, 60.0f}, {1.0f, 0.3f, 0.0f, 0.6f}));
    return list;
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

TEST(DamageDrawingTest, WhatAnOpaqueBackdropHidesIsNeverDrawnAndTheFrameStaysTheSame)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("topple-backdrop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "backdrop.svg")
        << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="152" viewBox="0 0 300 152">
  <rect width="300" height="152" fill="#3070c0"/><circle cx="150" cy="76" r="60" fill="#e0c040"/></svg>)svg";
    Canvas canvas;
    MemoryBackend backend(canvas.context);
    backend.SetSpriteDirectory(dir.string());
    // The backdrop moves every other frame (drawn whole); in between, once the first frames have
    // found that the buffer keeps its pixels, only the box's parts are drawn again, over the
    // backdrop and not the sky.
    for (int n = 0; n < 10; ++n)
    {
        auto before = backend.Cost();
        backend.Present(BackdropFrame(n), kSky);
        auto after = backend.Cost();
        ASSERT_EQ(DifferencesFromWhole(canvas, n, BackdropFrame, dir.string()), 0) << "frame " << n;
        // Neither the sky nor the red box under the backdrop is painted: a whole frame is the
        // backdrop's screen and the box, a frame that moves only the box much less.
        EXPECT_LT(after.screens - before.screens, n % 2 && n >= 5 ? 0.05 : 1.01) << "frame " << n;
        EXPECT_NE(canvas.Pixel(300, 300), SDL_MapRGB(canvas.surface->format, 255, 0, 0)) << "frame " << n;
    }
    std::filesystem::remove_all(dir);
}
