#pragma once
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine
{

/// Text textures rendered with one font file, cached by (text, pixel size, alignment, outline).
/// Text is rendered white and tinted when drawn, so a colour change or fade costs no new texture.
/// An outline is a texture of its own (the glyphs stroked `outline` pixels wide, 2 x outline
/// wider and taller than the plain text, centred on it), drawn under the plain text in its own
/// colour. Without a font every call yields nothing (one log line).
class SdlTextCache
{
public:
    struct Rendered
    {
        SDL_Texture* texture = nullptr;
        int w = 0; ///< output pixels
        int h = 0;
    };

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    /// The renderer that textures are made for (none yet: Get yields nothing).
    void SetRenderer(SDL_Renderer* renderer) { m_renderer = renderer; }
    /// `text` (lines split at '\n', aligned by `align`: -1 left, 0 centre, 1 right) at `pixelSize`
    /// output pixels, stroked `outline` pixels wide when that is above 0 (at most 64), or nullptr
    /// for empty text, no font or no renderer.
    const Rendered* Get(const std::string& text, int pixelSize, int align, uint64_t frame, int outline = 0);
    /// Renders what Get(text, pixelSize, align, ..., outline) will show into pixels kept for that
    /// Get, which then only uploads them. Needs no renderer, so it may run on a helper thread while
    /// the renderer starts, as long as nothing else uses the cache meanwhile.
    void RenderAhead(const std::string& text, int pixelSize, int align, int outline = 0);
    /// Frees textures not used for a while (call once per frame).
    void Trim(uint64_t frame);

    /// The font file texts are rendered with (empty: none); textures of the old one are dropped.
    void SetFontFile(std::string file);

private:
    struct Entry
    {
        Rendered rendered;
        SDL_Surface* ahead = nullptr; ///< rendered by RenderAhead, not uploaded yet
        std::string text;
        int size = 0;
        int align = 0;
        int outline = 0;
        uint64_t lastUsed = 0;
    };
    /// The font at `pixelSize`, stroking `outline` pixels: one font per pair, since changing a
    /// font's outline drops its glyph cache.
    TTF_Font* Font(int pixelSize, int outline);
    /// The entry of a text, its size and outline clamped as Get clamps them (its key: `key`).
    static uint64_t Key(const std::string& text, int& pixelSize, int align, int& outline);
    /// The white text's pixels, or nullptr (no font, or nothing to draw).
    SDL_Surface* Render(const std::string& text, int pixelSize, int align, int outline);
    /// Frees what an entry holds.
    static void Free(Entry& e);
    SDL_Renderer* m_renderer;
    std::string m_fontFile;
    bool m_fontMissingLogged = false;
    std::map<std::pair<int, int>, TTF_Font*> m_fonts;
    std::unordered_map<uint64_t, Entry> m_entries;
};

} // namespace engine
