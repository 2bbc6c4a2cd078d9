#pragma once
#include <SDL.h>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine
{

/// Sprite textures by name. SVG sprites are rasterised at the pixel size they are drawn at,
/// rounded up to a size step, so a resized window gets crisp images while a moving or slightly
/// pulsing sprite reuses its texture. PNG sprites load once. A missing or broken sprite is
/// reported once per name and yields no texture.
class SdlSpriteCache
{
public:
    /// `resolve` maps a sprite name to its file (empty when there is none).
    SdlSpriteCache(SDL_Renderer* renderer, std::function<std::string(const std::string&)> resolve);
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    /// The texture of `name` for drawing over `pixelW` x `pixelH` output pixels, or nullptr.
    SDL_Texture* Get(const std::string& name, float pixelW, float pixelH, uint64_t frame);
    /// Frees rasterisations not used for a while (call once per frame).
    void Trim(uint64_t frame);
    /// Forgets everything (the sprite folder changed).
    void Clear();

    /// The size step: the smallest step size not below `pixels` (steps grow by 2^(1/6)).
    static int Bucket(float pixels);

private:
    struct Source
    {
        bool missing = false;
        bool svg = false;
        std::string bytes;              ///< SVG text, rasterised per size
        SDL_Texture* texture = nullptr; ///< PNG, loaded once
    };
    struct Raster
    {
        SDL_Texture* texture = nullptr;
        const std::string* name = nullptr; ///< key of the source map (stable)
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    Source& Load(const std::string& name);
    SDL_Texture* Rasterise(const Source& source, int w, int h);
    SDL_Renderer* m_renderer;
    std::function<std::string(const std::string&)> m_resolve;
    std::unordered_map<std::string, Source> m_sources;
    std::unordered_map<uint64_t, Raster> m_rasters;
};

} // namespace engine
