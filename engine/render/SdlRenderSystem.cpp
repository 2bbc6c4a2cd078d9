#include "engine/render/SdlRenderSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/render/DrawListCompare.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/OffScreen.h"
#include "engine/render/Screen.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <future>

namespace engine
{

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

SdlRenderSystem::SdlRenderSystem(std::shared_ptr<SdlContext> context)
    : m_context(std::move(context)), m_renderer(nullptr),
      m_sprites(nullptr, [this](const std::string& name) { return FindSpriteFile(name); }), m_text(nullptr)
{
    AttachRenderer();
}

SdlRenderSystem::~SdlRenderSystem()
{
    if (m_composed)
        SDL_DestroyTexture(m_composed);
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
    // The renderer's start fits the screen to the window meanwhile: the helper takes the list's own.
    Vec2 screen = Screen::Size();
    std::future<void> texts = std::async(kHelperThreads ? std::launch::async : std::launch::deferred,
                                         [&] { RenderTextsAhead(list, scale.y, screen); });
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
    // A browser rasterises them itself, faster, and hands them over in a later frame: no frame is
    // presented until they are in, so the first one shown is whole.
    m_sprites.RasteriseRequestedInBrowser(m_frames, whileRasterising);
    if (!ran)
        whileRasterising();
    if (texts.valid())
        texts.get();
}

void SdlRenderSystem::Present(const DrawList& list, Color clear)
{
    AttachRenderer();
    if (!m_renderer || m_sprites.Waiting(m_frames))
        return;
    // A still screen costs nothing: no drawing, no present, and the caches keep their age.
    bool asked = m_context->redraw;
    bool sameBackground = m_frames > 0 && !asked && SameColor8(clear, m_lastClear);
    if (sameBackground && LooksTheSame(list, m_shown))
        return;
    m_context->redraw = false;
    ++m_frames;
    m_lastClear = clear;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    PrepareSprites(list, sx, sy);
    std::vector<ScreenBox> boxes = Boxes(list, sx, sy);
    FrameDamage damage;
    if (sameBackground)
    {
        Vec2 screen = Screen::Size();
        damage = UpdateShown(m_shown, m_shownBoxes, list, boxes, {0.0f, 0.0f, screen.x, screen.y});
    }
    else
    {
        damage.whole = true;
        m_shown = list;
        m_shownBoxes = std::move(boxes);
    }
    if (!DrawChanges(damage, clear, sx, sy))
    {
        ReadMarker(sx, sy);
        DrawFrame(m_shown, clear);
        DrawMarker(sx, sy);
    }
    SDL_RenderPresent(m_renderer);
    // A sprite drawn from another size of it is drawn again at its own in the next frame.
    if (m_sprites.StandingIn())
        m_context->redraw = true;
    m_sprites.Trim(m_frames);
    m_text.Trim(m_frames);
}

bool SdlRenderSystem::HasBars(float scaleX, float scaleY) const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    Vec2 screen = Screen::Size();
    return std::lround(screen.x * scaleX) < w || std::lround(screen.y * scaleY) < h;
}

void SdlRenderSystem::DrawFrame(const DrawList& list, Color clear)
{
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    PrepareSprites(list, sx, sy);
    // Bars (only past the widest shape) stay black; the screen itself takes the camera's colour.
    // Without bars clearing to that colour saves painting a screen-sized rectangle.
    bool bars = HasBars(sx, sy);
    Vec2 screen = Screen::Size();
    // An opaque sprite over the whole screen (a level's backdrop) hides the background colour
    // and everything drawn before it.
    size_t from = CoveringItem(list, {0.0f, 0.0f, screen.x, screen.y}, sx, sy);
    bool hidden = from < list.items.size();
    if (bars || !hidden)
    {
        SDL_Color c = ToSdlColor(bars ? Color{0.0f, 0.0f, 0.0f, 1.0f} : Color{clear.r, clear.g, clear.b, 1.0f});
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(m_renderer);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_geometry.Clear();
    if (bars && !hidden)
    {
        m_geometry.AddRect(screen * 0.5f, screen, 0.0f, {clear.r, clear.g, clear.b, 1.0f});
        CountFill({0.0f, 0.0f, screen.x, screen.y}, nullptr);
    }
    DrawItems(list, nullptr, hidden ? from : 0, sx, sy);
}

size_t SdlRenderSystem::CoveringItem(const DrawList& list, const ScreenBox& area, float sx, float sy)
{
    for (size_t i = list.items.size(); i-- > 0;)
    {
        const DrawItem& item = list.items[i];
        if (item.kind != DrawItem::Kind::Sprite || item.rotation != 0.0f || item.fill < 1.0f ||
            ToSdlColor(item.color).a != 255)
            continue;
        ScreenBox box = i < m_shownBoxes.size() ? m_shownBoxes[i] : ItemBox(item);
        if (box.left > area.left || box.top > area.top || box.right < area.right || box.bottom < area.bottom)
            continue;
        bool opaque = false;
        if (m_sprites.Get(item.sprite, item.size.x * sx, item.size.y * sy, m_frames, &opaque) && opaque)
            return i;
    }
    return list.items.size();
}

void SdlRenderSystem::DrawItems(const DrawList& list, const ScreenBox* area, size_t from, float sx, float sy)
{
    Vec2 screen = Screen::Size();
    for (size_t i = from; i < list.items.size(); ++i)
    {
        const DrawItem& item = list.items[i];
        if (area && i < m_shownBoxes.size() && !m_shownBoxes[i].Overlaps(*area))
            continue;
        if (OffScreen(item, screen))
            continue;
        if (i < m_shownBoxes.size())
            CountFill(m_shownBoxes[i], area);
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

bool SdlRenderSystem::DrawChanges(const FrameDamage& damage, Color clear, float sx, float sy)
{
    // Drawing only the changed parts pays while most of the screen stands still. Through the
    // composed screen it costs the copy of a whole screen more than drawing it all straight.
    constexpr float kMostChanged = 0.5f;
    Vec2 screen = Screen::Size();
    bool small = !damage.whole && damage.Area() <= kMostChanged * screen.x * screen.y;
    if (small && m_probe.Result() == BackBufferProbe::Verdict::Kept)
    {
        DrawAreas(m_shown, damage, clear, sx, sy);
        return true;
    }
    if (!small || m_probe.Result() != BackBufferProbe::Verdict::Lost || !ComposedReady(sx, sy))
    {
        m_composedValid = false;
        return false;
    }
    SDL_SetRenderTarget(m_renderer, m_composed);
    SDL_RenderSetScale(m_renderer, sx, sy);
    SDL_Rect whole{0, 0, static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))};
    SDL_RenderSetViewport(m_renderer, &whole);
    if (!m_composedValid)
    {
        // The first still frame after a moving one: compose all of it once.
        SDL_Color c = ToSdlColor(Color{clear.r, clear.g, clear.b, 1.0f});
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(m_renderer);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        m_geometry.Clear();
        DrawItems(m_shown, nullptr, 0, sx, sy);
        m_composedValid = true;
    }
    else
        DrawAreas(m_shown, damage, clear, sx, sy);
    SDL_SetRenderTarget(m_renderer, nullptr);
    if (HasBars(sx, sy))
    {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
    }
    SDL_FRect dst{0.0f, 0.0f, screen.x, screen.y};
    SDL_RenderCopyF(m_renderer, m_composed, nullptr, &dst);
    CountFill({0.0f, 0.0f, screen.x, screen.y}, nullptr);
    ++m_calls;
    return true;
}

void SdlRenderSystem::DrawAreas(const DrawList& list, const FrameDamage& damage, Color clear, float sx, float sy)
{
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    Color opaque{clear.r, clear.g, clear.b, 1.0f};
    for (const ScreenBox& area : damage.areas)
    {
        SDL_Rect clip{static_cast<int>(area.left), static_cast<int>(area.top),
                      static_cast<int>(area.right - area.left), static_cast<int>(area.bottom - area.top)};
        SDL_RenderSetClipRect(m_renderer, &clip);
        m_geometry.Clear();
        // What an opaque sprite over the whole area hides is not drawn again.
        size_t from = CoveringItem(list, area, sx, sy);
        if (from == list.items.size())
        {
            from = 0;
            m_geometry.AddRect({(area.left + area.right) * 0.5f, (area.top + area.bottom) * 0.5f},
                               {area.right - area.left, area.bottom - area.top}, 0.0f, opaque);
            CountFill(area, nullptr);
        }
        DrawItems(list, &area, from, sx, sy);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlRenderSystem::ReadMarker(float sx, float sy)
{
    if (!m_probe.AwaitingRead())
        return;
    SDL_Rect view{};
    SDL_RenderGetViewport(m_renderer, &view);
    // Read-back takes output pixels: the first one inside the marker.
    SDL_Rect px{static_cast<int>(std::ceil(static_cast<float>(view.x) * sx)),
                static_cast<int>(std::ceil(static_cast<float>(view.y) * sy)), 1, 1};
    Uint32 argb = 0;
    if (SDL_RenderReadPixels(m_renderer, &px, SDL_PIXELFORMAT_ARGB8888, &argb, 4) == 0)
        m_probe.Read(argb & 0xffffffu);
    else
        m_probe.Read(~0u);
    if (m_probe.Result() != BackBufferProbe::Verdict::Unknown)
        Log::Line(m_probe.Result() == BackBufferProbe::Verdict::Kept
                      ? "render: the window keeps its last frame: changes are drawn in place"
                      : "render: the window loses its frames: changes are drawn through a composed screen");
}

void SdlRenderSystem::DrawMarker(float sx, float sy)
{
    if (m_probe.Result() != BackBufferProbe::Verdict::Unknown)
        return;
    // At least two output pixels wide at any scale; gone with the next whole frame.
    uint32_t rgb = m_probe.Marker();
    float side = std::max(1.0f, 2.0f / std::min(sx, sy));
    m_geometry.Clear();
    m_geometry.AddRect({side * 0.5f, side * 0.5f}, {side, side}, 0.0f,
                       {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                        static_cast<float>(rgb & 0xff) / 255.0f, 1.0f});
    FlushGeometry();
    m_probe.MarkerPresented();
}

bool SdlRenderSystem::ComposedReady(float sx, float sy)
{
    Vec2 screen = Screen::Size();
    int w = static_cast<int>(std::lround(screen.x * sx)), h = static_cast<int>(std::lround(screen.y * sy));
    if (m_composed && (m_composedW != w || m_composedH != h))
    {
        SDL_DestroyTexture(m_composed);
        m_composed = nullptr;
    }
    if (!m_composed && !m_composeFailed)
    {
        m_composedValid = false;
        m_composed = SDL_RenderTargetSupported(m_renderer)
                         ? SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                         : nullptr;
        if (!m_composed)
        {
            // Every frame is then drawn straight, as it was before there was a composition.
            m_composeFailed = true;
            Log::Line(std::string("render: no composed screen, every frame is drawn whole: ") + SDL_GetError());
            return false;
        }
        m_composedW = w;
        m_composedH = h;
        // Copied pixel for pixel onto the screen: never blended, never filtered.
        SDL_SetTextureBlendMode(m_composed, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(m_composed, SDL_ScaleModeNearest);
    }
    return m_composed != nullptr;
}

std::vector<ScreenBox> SdlRenderSystem::Boxes(const DrawList& list, float sx, float sy)
{
    std::vector<ScreenBox> boxes;
    boxes.reserve(list.items.size());
    Vec2 screen = Screen::Size();
    for (const DrawItem& item : list.items)
    {
        // Nothing is made for an item off the screen: a text's box is then its bound.
        if (OffScreen(item, screen))
        {
            boxes.push_back(item.kind == DrawItem::Kind::Text ? TextBound(item) : ItemBox(item));
            continue;
        }
        Vec2 textSize;
        if (item.kind == DrawItem::Kind::Text)
        {
            int outline = OutlinePixels(item, sy);
            if (const SdlTextCache::Rendered* t =
                    m_text.Get(item.text, TextPixels(item, sy), item.align, m_frames, outline))
                textSize = {static_cast<float>(t->w) / sx, static_cast<float>(t->h) / sy};
        }
        else if (item.kind == DrawItem::Kind::Sprite && item.size.x > 0.0f && item.size.y > 0.0f)
            // The composed screen keeps showing a sprite that is not drawn again: keep its texture.
            m_sprites.Get(item.sprite, item.size.x * sx, item.size.y * sy, m_frames);
        boxes.push_back(ItemBox(item, textSize));
    }
    return boxes;
}

void SdlRenderSystem::RequestSprites(const DrawList& list, float scaleX, float scaleY)
{
    // No sprite needs more pixels than the game's area on screen has.
    Vec2 screen = Screen::Size();
    m_sprites.SetSizeLimit(static_cast<int>(std::lround(screen.x * scaleX)),
                           static_cast<int>(std::lround(screen.y * scaleY)));
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Sprite && item.fill > 0.0f && item.size.x > 0.0f &&
            item.size.y > 0.0f && !OffScreen(item, screen))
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
    Vec2 screen = Screen::Size();
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Text && !OffScreen(item, screen))
        {
            m_text.Get(item.text, TextPixels(item, scaleY), item.align, m_frames);
            if (int outline = OutlinePixels(item, scaleY))
                m_text.Get(item.text, TextPixels(item, scaleY), item.align, m_frames, outline);
        }
}

void SdlRenderSystem::RenderTextsAhead(const DrawList& list, float scaleY, Vec2 screen)
{
    for (const DrawItem& item : list.items)
        if (item.kind == DrawItem::Kind::Text && !OffScreen(item, screen))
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

RenderSystem::DrawCost SdlRenderSystem::Cost() const
{
    Vec2 screen = Screen::Size();
    return {m_frames, m_filled / static_cast<double>(screen.x * screen.y), m_calls};
}

void SdlRenderSystem::CountFill(const ScreenBox& box, const ScreenBox* area)
{
    Vec2 screen = Screen::Size();
    ScreenBox cut = area ? *area : ScreenBox{0.0f, 0.0f, screen.x, screen.y};
    ScreenBox in{std::max(box.left, cut.left), std::max(box.top, cut.top), std::min(box.right, cut.right),
                 std::min(box.bottom, cut.bottom)};
    m_filled += in.Area();
}

void SdlRenderSystem::FlushGeometry()
{
    if (m_geometry.Empty())
        return;
    ++m_calls;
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
    bool opaque = false;
    SDL_Texture* texture = m_sprites.Get(item.sprite, item.size.x * scaleX, item.size.y * scaleY, m_frames, &opaque);
    if (!texture)
    {
        m_geometry.AddRect(item.center, item.size, item.rotation, {1.0f, 0.0f, 1.0f, item.color.a});
        return;
    }
    FlushGeometry();
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Color tint = ToSdlColor(item.color);
    // Blending a fully opaque picture at full alpha gives its own pixels: a software GL skips the
    // read and mix of every pixel under it.
    SDL_SetTextureBlendMode(texture, opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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
    ++m_calls;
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
            ++m_calls;
        }
    SDL_Color tint = ToSdlColor(item.color);
    SDL_SetTextureColorMod(t->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t->texture, tint.a);
    SDL_RenderCopyExF(m_renderer, t->texture, nullptr, &dst, -item.rotation, nullptr, SDL_FLIP_NONE);
    ++m_calls;
}

bool SdlRenderSystem::SaveScreenshot(const std::string& path)
{
    if (m_frames == 0 || !m_renderer)
        return false;
    // The back buffer is undefined after a present: draw the last frame again and read it back.
    DrawFrame(m_shown, m_lastClear);
    m_probe.Disturbed();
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
