/*
 * Checks the two halves of skipping still frames. LooksTheSame compares two draw lists with a
 * tolerance of what a screen can show, and the SDL backend's Present leaves the target alone when
 * the new frame looks like the last one. The backend draws into a plain memory surface, so the
 * test can erase the picture between frames and see from one pixel whether it was drawn again.
 */
#include "engine/render/DrawListCompare.h"
#include "engine/render/SdlRenderSystem.h"
#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace
{

DrawList OneRect(Vec2 center)
{
    DrawList list;
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.center = center;
    item.size = {100.0f, 100.0f};
    item.color = {1.0f, 0.0f, 0.0f, 1.0f};
    list.Add(item);
    return list;
}

/// The SDL backend drawing into memory; Present opened up for the test.
struct MemoryBackend : SdlRenderSystem
{
    using SdlRenderSystem::Present;
    using SdlRenderSystem::SdlRenderSystem;
};

} // namespace

TEST(StillFrameTest, FramesLookTheSameOnlyWithinWhatTheScreenCanShow)
{
    struct Case
    {
        const char* what;
        std::function<void(DrawItem&)> change;
        bool same;
    };
    // Each change is made to a fresh copy of the same rectangle, so a row tests one field alone.
    // The tolerated ones are below what shows: 1/64 pixel, and 0.001 of a colour where one 8-bit
    // step is 1/255, about 0.004.
    const std::vector<Case> cases = {
        {"nothing", [](DrawItem&) {}, true},
        {"a sixty-fourth of a pixel", [](DrawItem& i) { i.center.x += 1.0f / 64.0f; }, true},
        {"a tenth of a pixel", [](DrawItem& i) { i.center.x += 0.1f; }, false},
        {"a size", [](DrawItem& i) { i.size.y -= 0.5f; }, false},
        {"a colour below one step", [](DrawItem& i) { i.color.g += 0.001f; }, true},
        {"a colour step", [](DrawItem& i) { i.color.a -= 1.0f / 255.0f; }, false},
        {"the turn", [](DrawItem& i) { i.rotation = 0.5f; }, false},
        {"the fill", [](DrawItem& i) { i.fill = 0.5f; }, false},
        {"the sprite", [](DrawItem& i) { i.sprite = "ball"; }, false},
        {"the text", [](DrawItem& i) { i.text = "12"; }, false},
        {"the outline", [](DrawItem& i) { i.outline = 2.0f; }, false},
        {"the outline's colour", [](DrawItem& i) { i.outlineColor.r = 0.5f; }, false},
        {"the order", [](DrawItem& i) { i.order = 1; }, false},
        {"a band point",
         [](DrawItem& i) {
             i.points = {{0.0f, 0.0f}};
         },
         false},
    };
    const DrawList shown = OneRect({640.0f, 360.0f});
    for (const Case& c : cases)
    {
        DrawList next = shown;
        c.change(next.items[0]);
        EXPECT_EQ(LooksTheSame(next, shown), c.same) << c.what;
    }
    // The extra item is a copy of the first, so only the item count tells the lists apart.
    DrawList more = shown;
    more.Add(shown.items[0]);
    EXPECT_FALSE(LooksTheSame(more, shown));
}

TEST(StillFrameTest, TheBackendDrawsAStillFrameOnlyWhenTheWindowAsksForIt)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    auto context = std::make_shared<SdlContext>();
    context->renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(context->renderer, nullptr);
    // The pixel at (640, 360), the middle of the rectangle. The pitch is in bytes, so it is
    // divided by 4 to step in 32-bit pixels.
    auto pixel = [&] { return static_cast<Uint32*>(target->pixels)[360 * (target->pitch / 4) + 640]; };
    // Clears the surface behind the backend's back: the pixel turns red again only if Present
    // really draws.
    auto wipe = [&] { SDL_FillRect(target, nullptr, 0); };
    {
        // The inner scope destroys the backend, which shares the context, before the context is
        // released below.
        MemoryBackend backend(context);
        const Uint32 red = SDL_MapRGBA(target->format, 255, 0, 0, 255);
        backend.Present(OneRect({640.0f, 360.0f}), {});
        EXPECT_EQ(pixel(), red);
        wipe();
        backend.Present(OneRect({640.0f, 360.0f}), {});
        EXPECT_EQ(pixel(), 0u) << "a still frame is not drawn again";
        context->redraw = true; // the window was exposed
        backend.Present(OneRect({640.0f, 360.0f}), {});
        EXPECT_EQ(pixel(), red);
        wipe();
        // Moved by one pixel the rectangle spans x 591 to 691, so it still covers the probed
        // pixel.
        backend.Present(OneRect({641.0f, 360.0f}), {});
        EXPECT_EQ(pixel(), red) << "a moved item is drawn";
        wipe();
        backend.Present(OneRect({641.0f, 360.0f}), {0.0f, 0.0f, 1.0f, 1.0f});
        EXPECT_EQ(pixel(), red) << "a new background colour is drawn";
    }
    // The renderer draws into the surface, so the context holding it is let go before the surface
    // is freed.
    context.reset();
    SDL_FreeSurface(target);
}
