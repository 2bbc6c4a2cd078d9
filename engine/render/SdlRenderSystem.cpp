#include "engine/render/SdlRenderSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/render/DrawListCompare.h"
#include "engine/render/Screen.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <future>

namespace engine
{

SdlRenderSystem::SdlRenderSystem(std::shared_ptr<SdlContext> context)
    : m_context(std::move(context)), m_renderer(nullptr),
      m_sprites(nullptr, [this](const std::string& name) { return FindSpriteFile(name); }), m_text(nullptr)
{
    AttachRenderer();
}

SdlRenderSystem::~SdlRenderSystem()
{
    if (m_white)
        SDL_DestroyTexture(m_white);
}

void SdlRenderSystem::AttachRenderer()
{
    if (m_renderer == m_context->renderer)
        return;
    m_renderer = m_context->renderer;
    m_sprites.SetRenderer(m_renderer);
    m_text.SetRenderer(m_renderer);
    SDL_RendererInfo info{};
    if (!m_renderer || SDL_GetRendererInfo(m_renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
        return;
    // On a GL-like renderer rectangles and bands are drawn with a white texture, so that they take
    // the pipeline of sprites and text: one shader for a software GL to build instead of one per
    // kind of drawing. (SDL's own software renderer fills faster without.)
    m_white = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!m_white)
        return;
    const Uint32 white = 0xffffffffu;
    SDL_UpdateTexture(m_white, nullptr, &white, 4);
    SDL_SetTextureBlendMode(m_white, SDL_BLENDMODE_BLEND);
}

Vec2 SdlRenderSystem::OutputScale() const
{
    float sx = 1.0f, sy = 1.0f;
    if (m_renderer)
    {
        SDL_RenderGetScale(m_renderer, &sx, &sy);
        return {sx, sy};
    }
    // The logical screen will take the window's shape and be scaled evenly into its pixels.
    int w = 0, h = 0;
    if (m_context->window)
        SDL_GetWindowSizeInPixels(m_context->window, &w, &h);
    if (w <= 0 || h <= 0)
        return {1.0f, 1.0f};
    Vec2 size = Screen::SizeFor(static_cast<float>(w), static_cast<float>(h));
    float s = std::min(static_cast<float>(w) / size.x, static_cast<float>(h) / size.y);
    return {s, s};
}

void SdlRenderSystem::Prepare(Scene& scene, const std::function<void()>& meanwhile)
{
    DrawList list;
    Collect(scene, MainView(scene), list);
    Vec2 scale = OutputScale();
    RequestSprites(list, scale.x, scale.y);
    // The texts' pixels are made on a helper thread meanwhile (nothing else uses the text cache
    // until they are done); the main thread then only uploads them.
    std::future<void> texts = std::async(kHelperThreads ? std::launch::async : std::launch::deferred,
                                         [&] { RenderTextsAhead(list, scale.y); });
    bool ran = false;
    auto whileRasterising = [&]
    {
        ran = true;
        if (meanwhile)
            meanwhile();
        AttachRenderer();
        if (!m_renderer)
            return;
        WarmUp();
        texts.get();
        PrepareTexts(list, OutputScale().y);
    };
    m_sprites.RasteriseRequested(m_frames, whileRasterising);
    if (!ran)
        whileRasterising();
    if (texts.valid())
        texts.get();
}

void SdlRenderSystem::Present(const DrawList& list, Color clear)
{
    AttachRenderer();
    if (!m_renderer)
        return;
    // A still screen costs nothing: no drawing, no present, and the caches keep their age.
    if (m_frames > 0 && !m_context->redraw && SameColor8(clear, m_lastClear) && LooksTheSame(list, m_shown))
        return;
    m_context->redraw = false;
    ++m_frames;
    m_lastClear = clear;
    m_shown = list;
    DrawFrame(list, clear);
    SDL_RenderPresent(m_renderer);
    m_sprites.Trim(m_frames);
    m_text.Trim(m_frames);
}

void SdlRenderSystem::DrawFrame(const DrawList& list, Color clear)
{
    // Bars (only past the widest shape) stay black; the screen itself takes the camera's colour.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);

    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    PrepareSprites(list, sx, sy);
    m_geometry.Clear();
    Vec2 screen = Screen::Size();
    m_geometry.AddRect(screen * 0.5f, screen, 0.0f, {clear.r, clear.g, clear.b, 1.0f});
    for (const DrawItem& item : list.items)
    {
        switch (item.kind)
        {
        case DrawItem::Kind::Rect:
            DrawRect(item);
            break;
        case DrawItem::Kind::Polyline:
            m_geometry.AddBand(item.points, item.widths, item.colors, item.size.y, item.color);
            break;
        case DrawItem::Kind::Sprite:
            DrawSprite(item, sx, sy);
            break;
        case DrawItem::Kind::Text:
            DrawText(item, sx, sy);
            break;
        }
    }
    FlushGeometry();
}

static int TextPixels(const DrawItem& item, float scaleY)
{
    return static_cast<int>(std::lround(item.fontSize * scaleY));
}

/// The outline's width in output pixels: at least one when the item asks for any.
static int OutlinePixels(const DrawItem& item, float scaleY)
{
    if (item.outline <= 0.0f || item.outlineColor.a <= 0.0f)
        return 0;
    return std::max(1, static_cast<int>(std::lround(item.outline * scaleY)));
}

void SdlRenderSystem::RequestSprites(const DrawList& list, float scaleX, float scaleY)
{
    // No sprite needs more pixels than the game's area on screen has.
    Vec2 screen = Screen::Size();
    m_sprites.SetSizeLimit(static_cast<int>(std::lround(screen.x * scaleX)),
                           static_cast<int>(std::lround(screen.y * scaleY)));
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Sprite && item.fill > 0.0f && item.size.x > 0.0f &&
            item.size.y > 0.0f)
            m_sprites.Request(item.sprite, item.size.x * scaleX, item.size.y * scaleY);
}

void SdlRenderSystem::PrepareSprites(const DrawList& list, float scaleX, float scaleY)
{
    RequestSprites(list, scaleX, scaleY);
    // While the workers rasterise, the main thread does the frame's other slow first-time work.
    m_sprites.RasteriseRequested(m_frames,
                                 [&]
                                 {
                                     WarmUp();
                                     PrepareTexts(list, scaleY);
                                 });
}

void SdlRenderSystem::PrepareTexts(const DrawList& list, float scaleY)
{
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Text)
        {
            m_text.Get(item.text, TextPixels(item, scaleY), item.align, m_frames);
            if (int outline = OutlinePixels(item, scaleY))
                m_text.Get(item.text, TextPixels(item, scaleY), item.align, m_frames, outline);
        }
}

void SdlRenderSystem::RenderTextsAhead(const DrawList& list, float scaleY)
{
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Text)
        {
            m_text.RenderAhead(item.text, TextPixels(item, scaleY), item.align);
            if (int outline = OutlinePixels(item, scaleY))
                m_text.RenderAhead(item.text, TextPixels(item, scaleY), item.align, outline);
        }
}

void SdlRenderSystem::WarmUp()
{
    if (m_warmedUp)
        return;
    m_warmedUp = true;
    // A renderer may build its pipeline the first time it draws (a software GL compiles a shader
    // then, some ms): draw one invisible pixel, into the back buffer that the frame clears anyway.
    // Every kind of drawing takes the one pipeline of a blended texture, so this is all it needs.
    m_geometry.Clear();
    m_geometry.AddRect({0.5f, 0.5f}, {1.0f, 1.0f}, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f});
    FlushGeometry();
    SDL_RenderFlush(m_renderer);
}

void SdlRenderSystem::DrawRect(const DrawItem& item)
{
    float fill = std::clamp(item.fill, 0.0f, 1.0f);
    if (fill <= 0.0f)
        return;
    // A partial fill keeps the left part; move the centre along the rectangle's own x axis.
    float shift = -0.5f * item.size.x * (1.0f - fill), r = item.rotation * kDegToRad;
    Vec2 center{item.center.x + std::cos(r) * shift, item.center.y - std::sin(r) * shift};
    m_geometry.AddRect(center, {item.size.x * fill, item.size.y}, item.rotation, item.color);
}

void SdlRenderSystem::FlushGeometry()
{
    if (m_geometry.Empty())
        return;
    SDL_RenderGeometry(m_renderer, m_white, m_geometry.vertices.data(),
                       static_cast<int>(m_geometry.vertices.size()), m_geometry.indices.data(),
                       static_cast<int>(m_geometry.indices.size()));
    m_geometry.Clear();
}

void SdlRenderSystem::DrawSprite(const DrawItem& item, float scaleX, float scaleY)
{
    float fill = std::clamp(item.fill, 0.0f, 1.0f);
    if (fill <= 0.0f || item.size.x <= 0.0f || item.size.y <= 0.0f)
        return;
    SDL_Texture* texture = m_sprites.Get(item.sprite, item.size.x * scaleX, item.size.y * scaleY, m_frames);
    if (!texture)
    {
        m_geometry.AddRect(item.center, item.size, item.rotation, {1.0f, 0.0f, 1.0f, item.color.a});
        return;
    }
    FlushGeometry();
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Color tint = ToSdlColor(item.color);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // A partial fill shows the left part of the image as seen, turning about the full image's centre.
    int srcW = static_cast<int>(std::lround(static_cast<float>(tw) * fill));
    SDL_Rect src{item.flipX ? tw - srcW : 0, 0, srcW, th};
    SDL_FRect dst{item.center.x - item.size.x * 0.5f, item.center.y - item.size.y * 0.5f, item.size.x * fill,
                  item.size.y};
    SDL_FPoint pivot{item.size.x * 0.5f, item.size.y * 0.5f};
    SDL_RenderCopyExF(m_renderer, texture, &src, &dst, -item.rotation, &pivot,
                      item.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderSystem::DrawText(const DrawItem& item, float scaleX, float scaleY)
{
    const SdlTextCache::Rendered* t = m_text.Get(item.text, TextPixels(item, scaleY), item.align, m_frames);
    if (!t)
        return;
    FlushGeometry();
    float w = static_cast<float>(t->w) / scaleX, h = static_cast<float>(t->h) / scaleY;
    // `center` is the middle of the text's box (`size`, may be zero); the text sits at its left
    // edge, middle or right edge by `align`, centred vertically.
    float anchorX = item.center.x + static_cast<float>(item.align) * item.size.x * 0.5f;
    float left = anchorX - (static_cast<float>(item.align) + 1.0f) * 0.5f * w;
    SDL_FRect dst{left, item.center.y - h * 0.5f, w, h};
    if (int outline = OutlinePixels(item, scaleY))
        if (const SdlTextCache::Rendered* o =
                m_text.Get(item.text, TextPixels(item, scaleY), item.align, m_frames, outline))
        {
            // The stroked glyphs are as much larger on every side: centred on the plain text.
            float ow = static_cast<float>(o->w) / scaleX, oh = static_cast<float>(o->h) / scaleY;
            SDL_FRect ring{dst.x + (w - ow) * 0.5f, dst.y + (h - oh) * 0.5f, ow, oh};
            SDL_Color shade = ToSdlColor(Color{item.outlineColor.r, item.outlineColor.g, item.outlineColor.b,
                                               item.outlineColor.a * item.color.a});
            SDL_SetTextureColorMod(o->texture, shade.r, shade.g, shade.b);
            SDL_SetTextureAlphaMod(o->texture, shade.a);
            SDL_RenderCopyExF(m_renderer, o->texture, nullptr, &ring, -item.rotation, nullptr, SDL_FLIP_NONE);
        }
    SDL_Color tint = ToSdlColor(item.color);
    SDL_SetTextureColorMod(t->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t->texture, tint.a);
    SDL_RenderCopyExF(m_renderer, t->texture, nullptr, &dst, -item.rotation, nullptr, SDL_FLIP_NONE);
}

bool SdlRenderSystem::SaveScreenshot(const std::string& path)
{
    if (m_frames == 0 || !m_renderer)
        return false;
    // The back buffer is undefined after a present: draw the last frame again and read it back.
    DrawFrame(LastFrame(), m_lastClear);
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0)
        return false;
    // Reading without a rectangle gives the game's area (the viewport) in output pixels, packed
    // at the top left; a buffer of the whole output's size always holds it.
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = whole && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, whole->pixels,
                                            whole->pitch) == 0;
    if (ok)
    {
        SDL_Rect view{};
        float sx = 1.0f, sy = 1.0f;
        SDL_RenderGetViewport(m_renderer, &view);
        SDL_RenderGetScale(m_renderer, &sx, &sy);
        int w = std::clamp(static_cast<int>(static_cast<float>(view.w) * sx), 1, outW);
        int h = std::clamp(static_cast<int>(static_cast<float>(view.h) * sy), 1, outH);
        SDL_Surface* area = SDL_CreateRGBSurfaceWithFormatFrom(whole->pixels, w, h, 32, whole->pitch,
                                                               SDL_PIXELFORMAT_ARGB8888);
        ok = area && IMG_SavePNG(area, path.c_str()) == 0;
        if (area)
            SDL_FreeSurface(area);
    }
    if (!ok)
        Log::Line("screenshot " + path + " failed: " + SDL_GetError());
    if (whole)
        SDL_FreeSurface(whole);
    return ok;
}

} // namespace engine
