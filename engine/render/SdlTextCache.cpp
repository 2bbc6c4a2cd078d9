/*
 * Turns strings into white textures and keeps them in a hash map, checking each hit against the
 * full text, size, alignment and outline. RenderAhead stops at a pixel surface, which needs no
 * renderer; Get uploads that surface if it matches, or renders on the spot, and stamps the entry
 * with the frame. Trim drops entries by the age of that stamp, and changing the font file empties
 * both the entries and the open fonts.
 */
#include "engine/render/SdlTextCache.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace engine
{

static constexpr uint64_t kKeepFrames = 180; ///< changing texts (counters) free their old textures

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

// Must run while SDL_ttf and the renderer are still up, since it closes fonts and destroys
// textures.
SdlTextCache::~SdlTextCache() { SetFontFile({}); }

void SdlTextCache::SetFontFile(std::string file)
{
    for (auto& [key, e] : m_entries)
        Free(e);
    m_entries.clear();
    for (auto& [size, font] : m_fonts)
        if (font)
            TTF_CloseFont(font);
    m_fonts.clear();
    m_fontFile = std::move(file);
    m_fontMissingLogged = false;
}

TTF_Font* SdlTextCache::Font(int pixelSize, int outline)
{
    auto it = m_fonts.find({pixelSize, outline});
    if (it != m_fonts.end())
        return it->second;
    // A font that fails to open is stored as nullptr too, so the file is not tried again for that
    // size and outline until SetFontFile clears the map.
    TTF_Font* font = m_fontFile.empty() ? nullptr : TTF_OpenFont(m_fontFile.c_str(), pixelSize);
    if (!font && !m_fontMissingLogged)
    {
        m_fontMissingLogged = true;
        Log::Line(m_fontFile.empty() ? "no font file is set; text is not drawn"
                                     : "font " + m_fontFile + " could not be opened: " + TTF_GetError());
    }
    if (font && outline > 0)
        TTF_SetFontOutline(font, outline);
    m_fonts[{pixelSize, outline}] = font;
    return font;
}

void SdlTextCache::Free(Entry& e)
{
    if (e.rendered.texture)
        SDL_DestroyTexture(e.rendered.texture);
    SDL_FreeSurface(e.ahead);
    e = Entry{};
}

// Clamps the caller's size and outline in place, so callers compare and store the values as they
// are after this call. The limits keep the bit fields apart: size 24, outline 2, align 0 gives
// 98304 | 32 | 1 = 98337.
uint64_t SdlTextCache::Key(const std::string& text, int& pixelSize, int align, int& outline)
{
    pixelSize = std::min(pixelSize, 512);
    outline = std::clamp(outline, 0, 64);
    return std::hash<std::string>{}(text)*0x9E3779B97F4A7C15ull ^
           (static_cast<uint64_t>(pixelSize) << 12 | static_cast<uint64_t>(outline) << 4 |
            static_cast<uint64_t>(align + 1));
}

SDL_Surface* SdlTextCache::Render(const std::string& text, int pixelSize, int align, int outline)
{
    TTF_Font* font = Font(pixelSize, outline);
    if (!font)
        return nullptr;
    TTF_SetFontWrappedAlign(font, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER);
    // Wrap length 0: lines break at newlines only.
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
}

void SdlTextCache::RenderAhead(const std::string& text, int pixelSize, int align, int outline)
{
    if (text.empty() || pixelSize <= 0)
        return;
    uint64_t key = Key(text, pixelSize, align, outline);
    Entry& e = m_entries[key];
    if (e.text == text && e.size == pixelSize && e.align == align && e.outline == outline &&
        (e.rendered.texture || e.ahead))
        return;
    Free(e);
    e.ahead = Render(text, pixelSize, align, outline);
    if (!e.ahead)
    {
        m_entries.erase(key);
        return;
    }
    e.text = text;
    e.size = pixelSize;
    e.align = align;
    e.outline = outline;
}

const SdlTextCache::Rendered* SdlTextCache::Get(const std::string& text, int pixelSize, int align,
                                                uint64_t frame, int outline)
{
    if (text.empty() || pixelSize <= 0 || !m_renderer)
        return nullptr;
    uint64_t key = Key(text, pixelSize, align, outline);
    Entry& e = m_entries[key];
    bool same = e.text == text && e.size == pixelSize && e.align == align && e.outline == outline;
    if (same && e.rendered.texture)
    {
        e.lastUsed = frame;
        return &e.rendered;
    }
    // The surface is taken out of the entry before Free, which would otherwise release the pixels
    // about to be uploaded. When another text has the same key, `same` is false and that text's
    // entry is replaced.
    SDL_Surface* surface = same ? e.ahead : nullptr;
    if (surface)
        e.ahead = nullptr;
    Free(e);
    if (!surface)
        surface = Render(text, pixelSize, align, outline);
    if (!surface)
    {
        m_entries.erase(key);
        return nullptr;
    }
    e.rendered = {SDL_CreateTextureFromSurface(m_renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!e.rendered.texture)
    {
        m_entries.erase(key);
        return nullptr;
    }
    SDL_SetTextureBlendMode(e.rendered.texture, SDL_BLENDMODE_BLEND);
    e.text = text;
    e.size = pixelSize;
    e.align = align;
    e.outline = outline;
    e.lastUsed = frame;
    return &e.rendered;
}

void SdlTextCache::Trim(uint64_t frame)
{
    if (frame % 60 != 0)
        return;
    // An entry last used at frame 100 survives frame 240 (140 frames idle) and goes at frame 300
    // (200 idle).
    for (auto it = m_entries.begin(); it != m_entries.end();)
        if (frame - it->second.lastUsed > kKeepFrames)
        {
            Free(it->second);
            it = m_entries.erase(it);
        }
        else
            ++it;
}

} // namespace engine
