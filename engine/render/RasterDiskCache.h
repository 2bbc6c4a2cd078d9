#pragma once
#include <SDL.h>
#include <cstdint>
#include <string>

namespace engine
{

/// Rasterised sprite pixels kept between runs: one file of raw ABGR8888 pixels per rasterised part,
/// named and headed by the hash of the sprite file's text, the size the sprite is rasterised at
/// and the part's rectangle, so that a changed sprite or another window size is simply another
/// entry. Files are written under a temporary name and renamed, so a reader never sees half a
/// file; an entry that is short, long or headed for something else is ignored (and written anew
/// by whoever rasterises it). The folder is held to a size by dropping the entries used longest ago. Every
/// call is safe from several threads; without a folder nothing is kept.
class RasterDiskCache
{
public:
    RasterDiskCache() = default;
    /// Entries in `folder` (made when first written; empty: none), at most `maxBytes` in all.
    explicit RasterDiskCache(std::string folder, uint64_t maxBytes = kDefaultMaxBytes);

    static constexpr uint64_t kDefaultMaxBytes = 64ull << 20;
    bool Enabled() const { return !m_folder.empty(); }

    /// A stable hash of a sprite file's text (FNV-1a, 64 bits).
    static uint64_t ContentHash(const std::string& text);
    /// The kept pixels of `part` of the sprite `content` rasterised at `w` x `h`, as a new
    /// SDL_PIXELFORMAT_ABGR8888 surface of part.w x part.h that the caller frees, or nullptr.
    SDL_Surface* Load(uint64_t content, int w, int h, const SDL_Rect& part) const;
    /// Keeps `surface` (ABGR8888, part.w x part.h) as that part; false when it cannot be written.
    bool Store(uint64_t content, int w, int h, const SDL_Rect& part, const SDL_Surface* surface) const;
    /// Drops the entries used longest ago (and stray temporary files) until the folder holds at most maxBytes.
    void Trim() const;

private:
    std::string Path(uint64_t content, int w, int h, const SDL_Rect& part) const;
    std::string m_folder;
    uint64_t m_maxBytes = kDefaultMaxBytes;
};

} // namespace engine
