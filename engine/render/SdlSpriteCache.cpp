#include "engine/render/SdlSpriteCache.h"
#include "engine/core/Log.h"
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine
{

static constexpr uint64_t kKeepFrames = 600; ///< unused rasterisations live ~10 s at 60 fps
static constexpr int kMaxPixels = 4096;

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, std::function<std::string(const std::string&)> resolve)
    : m_renderer(renderer), m_resolve(std::move(resolve))
{
}

SdlSpriteCache::~SdlSpriteCache()
{
    Clear();
}

void SdlSpriteCache::Clear()
{
    for (auto& [key, r] : m_rasters)
        SDL_DestroyTexture(r.texture);
    m_rasters.clear();
    for (auto& [name, s] : m_sources)
        if (s.texture)
            SDL_DestroyTexture(s.texture);
    m_sources.clear();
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

SdlSpriteCache::Source& SdlSpriteCache::Load(const std::string& name)
{
    auto [it, fresh] = m_sources.try_emplace(name);
    Source& s = it->second;
    if (!fresh)
        return s;
    std::string file = m_resolve(name);
    if (file.empty())
    {
        s.missing = true;
        Log::Line("sprite '" + name + "' not found");
        return s;
    }
    s.svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    if (s.svg)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        s.bytes = text.str();
        s.missing = s.bytes.empty();
    }
    else
    {
        s.texture = IMG_LoadTexture(m_renderer, file.c_str());
        s.missing = s.texture == nullptr;
        if (s.texture)
            SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    }
    if (s.missing)
        Log::Line("sprite '" + name + "' could not be read from " + file + ": " + IMG_GetError());
    return s;
}

SDL_Texture* SdlSpriteCache::Rasterise(const Source& source, int w, int h)
{
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!surface)
        return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* SdlSpriteCache::Get(const std::string& name, float pixelW, float pixelH, uint64_t frame)
{
    Source& s = Load(name);
    if (s.missing)
        return nullptr;
    if (!s.svg)
        return s.texture;
    int w = Bucket(pixelW), h = Bucket(pixelH);
    uint64_t key =
        std::hash<std::string>{}(name)*0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(w) << 16 | h);
    Raster& r = m_rasters[key];
    if (!r.texture || *r.name != name || r.w != w || r.h != h)
    {
        // A fresh slot, or a hash collision: (re)rasterise into this slot.
        if (r.texture)
            SDL_DestroyTexture(r.texture);
        r = {Rasterise(s, w, h), &m_sources.find(name)->first, w, h, frame};
        if (!r.texture)
        {
            Log::Line("sprite '" + name + "' could not be rasterised: " + IMG_GetError());
            s.missing = true;
            m_rasters.erase(key);
            return nullptr;
        }
    }
    r.lastUsed = frame;
    return r.texture;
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
