#include "engine/render/SdlSpriteCache.h"
#include "engine/core/Log.h"
#include "engine/render/BrowserSvgRaster.h"
#include "engine/render/SvgAtlas.h"
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine
{

static constexpr uint64_t kKeepFrames = 600; ///< unused rasterisations live ~10 s at 60 fps
static constexpr int kMaxPixels = 4096;
/// Every part of a split sprite parses the whole SVG again (a few ms for a detailed background),
/// so a sprite is split only into parts of at least this many pixels, and into no more parts
/// than there are threads to rasterise them.
static constexpr int kPartPixels = 96 * 1024;
static constexpr uint64_t kStoredPerTrim = 16ull << 20;
/// Frames to wait for the browser's raster before making its sprites here (some 5 s at 60 fps; a
/// hidden page runs no frames, so it does not count).
static constexpr uint64_t kBrowserWaitFrames = 300;

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, std::function<std::string(const std::string&)> resolve,
                               unsigned workers)
    : m_renderer(renderer), m_resolve(std::move(resolve)), m_pool(workers)
{
}

SdlSpriteCache::~SdlSpriteCache()
{
    Clear();
}

void SdlSpriteCache::Clear()
{
    DropBrowserBatch();
    for (auto& [key, r] : m_rasters)
        SDL_DestroyTexture(r.texture);
    m_rasters.clear();
    m_pending.clear();
    for (auto& [name, s] : m_sources)
        if (s.texture)
            SDL_DestroyTexture(s.texture);
    m_sources.clear();
}

void SdlSpriteCache::SetSizeLimit(int w, int h)
{
    m_limitW = std::max(w, 0);
    m_limitH = std::max(h, 0);
}

int SdlSpriteCache::Bucket(float pixels)
{
    if (!(pixels > 1.0f))
        return 1;
    if (pixels >= static_cast<float>(kMaxPixels))
        return kMaxPixels;
    const double step = std::pow(2.0, 1.0 / 6.0);
    double n = std::ceil(std::log(static_cast<double>(pixels)) / std::log(step) - 1e-9);
    return std::clamp(static_cast<int>(std::ceil(std::pow(step, n) - 1e-6)), 1, kMaxPixels);
}

SDL_Point SdlSpriteCache::RasterSize(float pixelW, float pixelH, int limitW, int limitH)
{
    int w = Bucket(pixelW), h = Bucket(pixelH);
    bool overW = limitW > 0 && w > limitW, overH = limitH > 0 && h > limitH;
    if (!overW && !overH)
        return {w, h};
    // Shrink the drawn size as a whole until it fits, then step and clamp each side.
    float fit = std::min(overW ? static_cast<float>(limitW) / pixelW : 1.0f,
                         overH ? static_cast<float>(limitH) / pixelH : 1.0f);
    w = Bucket(pixelW * fit);
    h = Bucket(pixelH * fit);
    return {limitW > 0 ? std::min(w, limitW) : w, limitH > 0 ? std::min(h, limitH) : h};
}

uint64_t SdlSpriteCache::Key(const std::string& name, int w, int h) const
{
    return std::hash<std::string>{}(name)*0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(w) << 16 | h);
}

SdlSpriteCache::Raster* SdlSpriteCache::Find(const std::string& name, uint64_t key, int w, int h)
{
    auto it = m_rasters.find(key);
    if (it == m_rasters.end())
        return nullptr;
    Raster& r = it->second;
    return *r.name == name && r.w == w && r.h == h ? &r : nullptr;
}

SdlSpriteCache::Source& SdlSpriteCache::Load(const std::string& name)
{
    auto [it, fresh] = m_sources.try_emplace(name);
    Source& s = it->second;
    if (!fresh)
        return s;
    std::string file = m_resolve(name);
    if (file.empty())
    {
        s.missing = true; // the resolver said why, in one log line
        return s;
    }
    s.svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    if (s.svg)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        s.content = RasterDiskCache::ContentHash(text.str());
        s.image = SvgImage(text.str());
        s.missing = s.image.Empty();
    }
    else
        s.file = file;
    LoadPng(name, s);
    if (s.missing && s.svg)
        Log::Line("sprite '" + name + "' could not be read from " + file + ": " + IMG_GetError());
    return s;
}

void SdlSpriteCache::LoadPng(const std::string& name, Source& s)
{
    if (s.svg || s.file.empty() || !m_renderer)
        return;
    s.texture = IMG_LoadTexture(m_renderer, s.file.c_str());
    s.missing = s.texture == nullptr;
    if (s.texture)
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    else
        Log::Line("sprite '" + name + "' could not be read from " + s.file + ": " + IMG_GetError());
    s.file.clear();
}

void SdlSpriteCache::Request(const std::string& name, float pixelW, float pixelH)
{
    Source& s = Load(name);
    if (s.missing || !s.svg)
        return;
    SDL_Point size = RasterSize(pixelW, pixelH, m_limitW, m_limitH);
    uint64_t key = Key(name, size.x, size.y);
    if (Find(name, key, size.x, size.y) || Asked(name, key, size.x, size.y))
        return;
    Pending& p = m_pending.emplace_back();
    p.name = &m_sources.find(name)->first;
    p.image = &s.image;
    p.content = s.content;
    p.key = key;
    p.w = size.x;
    p.h = size.y;
}

bool SdlSpriteCache::Asked(const std::string& name, uint64_t key, int w, int h) const
{
    for (const auto* list : {&m_pending, &m_browser.sprites})
        for (const Pending& p : *list)
            if (p.key == key && *p.name == name && p.w == w && p.h == h)
                return true;
    return false;
}

void SdlSpriteCache::RasteriseRequestedInBrowser(uint64_t frame, const std::function<void()>& meanwhile)
{
    if (!BrowserSvgRaster::kAvailable || m_browser.handle >= 0)
    {
        RasteriseRequested(frame, meanwhile);
        return;
    }
    std::vector<SvgAtlas::Entry> entries;
    for (const Pending& p : m_pending)
        entries.push_back({p.image, p.w, p.h});
    SvgAtlas atlas = SvgAtlas::Make(entries);
    int handle = atlas.width > 0 ? BrowserSvgRaster::Start(atlas.document, atlas.width, atlas.height) : -1;
    if (handle >= 0)
    {
        // What the atlas could not take (a sprite whose box is unknown) is made here, as before.
        std::vector<Pending> here;
        for (size_t i = 0; i < m_pending.size(); ++i)
            if (atlas.places[i].w > 0)
            {
                m_browser.sprites.push_back(m_pending[i]);
                m_browser.places.push_back(atlas.places[i]);
            }
            else
                here.push_back(m_pending[i]);
        m_pending = std::move(here);
        m_browser.handle = handle;
        m_browser.width = atlas.width;
        m_browser.height = atlas.height;
        m_browser.polls = 0;
    }
    if (m_pending.empty())
    {
        if (meanwhile)
            meanwhile();
        return;
    }
    RasteriseRequested(frame, meanwhile);
}

bool SdlSpriteCache::Waiting(uint64_t frame)
{
    m_stand = false;
    if (m_browser.handle < 0)
        return false;
    BrowserSvgRaster::State state = BrowserSvgRaster::Poll(m_browser.handle);
    if (state == BrowserSvgRaster::State::Working && ++m_browser.polls < kBrowserWaitFrames)
        return true;
    std::vector<Pending> sprites = std::move(m_browser.sprites), done, again;
    // Not zeroed first: the copy writes every pixel, and zeroing the atlas' megabytes cost the
    // frame some ms.
    std::unique_ptr<uint32_t[]> pixels;
    if (state == BrowserSvgRaster::State::Done)
    {
        pixels.reset(new uint32_t[static_cast<size_t>(m_browser.width) * m_browser.height]);
        if (!BrowserSvgRaster::Copy(m_browser.handle, pixels.get()))
            pixels.reset();
    }
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        Pending& p = sprites[i];
        const SDL_Rect& at = m_browser.places[i];
        // Each sprite's texture takes its rectangle of the whole, rows a whole raster's width apart.
        SDL_Surface* part = !pixels ? nullptr
                                    : SDL_CreateRGBSurfaceWithFormatFrom(
                                          pixels.get() + static_cast<size_t>(at.y) * m_browser.width + at.x,
                                          at.w, at.h, 32, m_browser.width * 4, SDL_PIXELFORMAT_ABGR8888);
        if (!part)
        {
            again.push_back(p);
            continue;
        }
        Upload(p, {0, 0, p.w, p.h}, part, {}, AllOpaque(part));
        done.push_back(p);
    }
    if (!again.empty())
        Log::Line("sprites: " + std::to_string(again.size()) +
                  " not rasterised by the browser, rasterised here instead");
    DropBrowserBatch();
    Keep(done, frame);
    m_pending.insert(m_pending.end(), again.begin(), again.end());
    RasteriseRequested(frame);
    // The frame that shows them may ask for other sizes of the same sprites (something scaling
    // in): those it draws from the size it has, and they are made in the next frame.
    m_stand = true;
    return false;
}

const SdlSpriteCache::Raster* SdlSpriteCache::StandIn(const std::string& name, int w, int h) const
{
    // The smallest raster at least as big, else the biggest: the least blur.
    const Raster* best = nullptr;
    auto bigger = [&](const Raster& r) { return r.w >= w && r.h >= h; };
    for (const auto& [key, r] : m_rasters)
    {
        if (*r.name != name)
            continue;
        if (!best || (bigger(r) && (!bigger(*best) || r.w * r.h < best->w * best->h)) ||
            (!bigger(r) && !bigger(*best) && r.w * r.h > best->w * best->h))
            best = &r;
    }
    return best;
}

void SdlSpriteCache::DropBrowserBatch()
{
    if (m_browser.handle >= 0)
        BrowserSvgRaster::Drop(m_browser.handle);
    for (Pending& p : m_browser.sprites)
        if (p.texture)
            SDL_DestroyTexture(p.texture);
    m_browser = {};
}

void SdlSpriteCache::RasteriseRequested(uint64_t frame, const std::function<void()>& meanwhile)
{
    if (m_stand)
    {
        // Sprites with another size to stand in wait for the next frame.
        std::vector<Pending> later;
        std::erase_if(m_pending,
                      [&](const Pending& p)
                      {
                          if (!StandIn(*p.name, p.w, p.h))
                              return false;
                          later.push_back(p);
                          return true;
                      });
        if (m_pending.empty())
        {
            m_pending = std::move(later);
            if (meanwhile)
                meanwhile();
            return;
        }
        m_stand = false; // the rest are made as always
        RasteriseRequested(frame, meanwhile);
        m_stand = true;
        m_pending.insert(m_pending.end(), later.begin(), later.end());
        return;
    }
    if (m_pending.empty())
        return;
    // Every sprite becomes one or more bands of rows; the biggest bands go first so that the
    // small sprites fill the threads' gaps at the end.
    struct Part
    {
        size_t sprite;
        SDL_Rect rect;
        SDL_Surface* surface = nullptr;
        std::string error;
        bool opaque = false;
    };
    std::vector<Part> parts;
    size_t threads = m_pool.Workers() + 1;
    for (size_t i = 0; i < m_pending.size(); ++i)
    {
        Pending& p = m_pending[i];
        size_t bands = 1;
        if (p.image->CanSplit())
            bands = std::clamp<size_t>(static_cast<size_t>(p.w) * p.h / kPartPixels, 1,
                                       std::min<size_t>(threads, static_cast<size_t>(p.h)));
        for (size_t b = 0; b < bands; ++b)
        {
            int top = static_cast<int>(p.h * b / bands), bottom = static_cast<int>(p.h * (b + 1) / bands);
            parts.push_back({i, {0, top, p.w, bottom - top}, nullptr, {}, false});
        }
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.rect.w * a.rect.h > b.rect.w * b.rect.h; });

    std::atomic<uint64_t> stored{0};
    m_pool.Run(
        parts.size(),
        [&](size_t i)
        {
            Part& part = parts[i];
            const Pending& p = m_pending[part.sprite];
            // Only a splittable image comes out at exactly the size asked for, so only its parts
            // are kept between runs.
            if (!p.image->CanSplit())
                part.surface = p.image->Rasterise(p.w, p.h);
            else if (!(part.surface = m_disk.Load(p.content, p.w, p.h, part.rect)))
            {
                part.surface = p.image->RasterisePart(p.w, p.h, part.rect);
                if (part.surface && m_disk.Store(p.content, p.w, p.h, part.rect, part.surface))
                    stored += static_cast<uint64_t>(part.rect.w) * part.rect.h * 4;
            }
            if (!part.surface)
                part.error = IMG_GetError(); // SDL's error text is per thread
            else
                part.opaque = AllOpaque(part.surface);
        },
        [&](size_t i)
        {
            Part& part = parts[i];
            Upload(m_pending[part.sprite], part.rect, part.surface, part.error, part.opaque);
            part.surface = nullptr;
        },
        meanwhile);

    // The folder is held to its size after the first entries a run writes, then after every
    // further 16 MB (a folder listing is not for every spinning coin's new width).
    if (stored > 0 && (m_storedSinceTrim == 0 || m_storedSinceTrim + stored >= kStoredPerTrim))
    {
        m_disk.Trim();
        m_storedSinceTrim = 0;
    }
    m_storedSinceTrim += stored;
    Keep(m_pending, frame);
}

void SdlSpriteCache::Keep(std::vector<Pending>& sprites, uint64_t frame)
{
    for (Pending& p : sprites)
    {
        if (p.failed && !m_renderer)
            continue; // made again once there is a renderer
        if (p.failed)
        {
            if (p.texture)
                SDL_DestroyTexture(p.texture);
            Log::Line("sprite '" + *p.name + "' could not be rasterised: " + p.error);
            m_sources[*p.name].missing = true;
            continue;
        }
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        Raster& r = m_rasters[p.key];
        // A fresh slot, or a hash collision: the newer raster takes the slot.
        if (r.texture)
            SDL_DestroyTexture(r.texture);
        r = {p.texture, p.name, p.w, p.h, frame, p.opaque};
    }
    sprites.clear();
}

void SdlSpriteCache::Upload(Pending& p, const SDL_Rect& rect, SDL_Surface* surface, const std::string& error,
                            bool opaque)
{
    p.opaque = p.opaque && opaque;
    // Main thread: the part goes into the sprite's texture as soon as it is ready, and its pixels go.
    if (!surface || p.failed || !m_renderer)
    {
        if (!p.failed)
            p.error = error;
        p.failed = true;
        SDL_FreeSurface(surface);
        return;
    }
    if (surface->w != rect.w || surface->h != rect.h)
    {
        // A whole sprite rasterised by SDL_image's own fit: take its size as it is.
        if (p.texture)
            SDL_DestroyTexture(p.texture);
        p.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    }
    else
    {
        if (!p.texture)
            p.texture =
                SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
        if (p.texture && SDL_UpdateTexture(p.texture, &rect, surface->pixels, surface->pitch) != 0)
        {
            SDL_DestroyTexture(p.texture);
            p.texture = nullptr;
        }
    }
    if (!p.texture)
    {
        p.failed = true;
        p.error = SDL_GetError();
    }
    SDL_FreeSurface(surface);
}

SDL_Texture* SdlSpriteCache::Get(const std::string& name, float pixelW, float pixelH, uint64_t frame,
                                 bool* opaque)
{
    if (opaque)
        *opaque = false;
    Source& s = Load(name);
    if (!s.svg)
        LoadPng(name, s);
    if (s.missing)
        return nullptr;
    if (!s.svg)
        return s.texture;
    SDL_Point size = RasterSize(pixelW, pixelH, m_limitW, m_limitH);
    uint64_t key = Key(name, size.x, size.y);
    Raster* r = Find(name, key, size.x, size.y);
    if (!r)
    {
        Request(name, pixelW, pixelH);
        RasteriseRequested(frame);
        r = Find(name, key, size.x, size.y);
        if (!r && m_stand)
            if (const Raster* standIn = StandIn(name, size.x, size.y))
                return standIn->texture;
        if (!r)
            return nullptr;
    }
    r->lastUsed = frame;
    if (opaque)
        *opaque = r->opaque;
    return r->texture;
}

bool SdlSpriteCache::AllOpaque(const SDL_Surface* surface)
{
    if (!surface || surface->format->BytesPerPixel != 4)
        return false;
    const Uint32 alpha = surface->format->Amask;
    if (alpha == 0)
        return true;
    for (int y = 0; y < surface->h; ++y)
    {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & alpha) != alpha)
                return false;
    }
    return true;
}

void SdlSpriteCache::Trim(uint64_t frame)
{
    if (frame % 120 != 0)
        return;
    for (auto it = m_rasters.begin(); it != m_rasters.end();)
        if (frame - it->second.lastUsed > kKeepFrames)
        {
            SDL_DestroyTexture(it->second.texture);
            it = m_rasters.erase(it);
        }
        else
            ++it;
}

} // namespace engine
