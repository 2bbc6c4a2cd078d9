#pragma once
#include "engine/render/RasterDiskCache.h"
#include "engine/render/SvgImage.h"
#include "engine/render/WorkerPool.h"
#include <SDL.h>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

/// Sprite textures by name. SVG sprites are rasterised at the pixel size they are drawn at,
/// rounded up to a size step, so a resized window gets crisp images while a moving or slightly
/// pulsing sprite reuses its texture; a sprite drawn larger than the size limit (the game's area
/// on screen) is rasterised at the limit and stretched, since the screen cannot show more of it.
/// The sprites a frame needs are rasterised together on worker threads, big ones split into
/// bands, and uploaded on the calling thread as each part is ready; no image stays in memory
/// besides the textures. Sprites may be requested and rasterised before there is a renderer, as
/// long as it is set (SetRenderer) before the parts come back, e.g. from RasteriseRequested's
/// `meanwhile`. PNG sprites load once, when there is a renderer. A missing or broken sprite is
/// reported once per name and yields no texture.
class SdlSpriteCache
{
public:
    /// `resolve` maps a sprite name to its file (empty when there is none); `workers` helper
    /// threads rasterise besides the calling thread.
    SdlSpriteCache(SDL_Renderer* renderer, std::function<std::string(const std::string&)> resolve,
                   unsigned workers = WorkerPool::WorkersForThisMachine());
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    /// The renderer that textures are made for (nullptr: none yet).
    void SetRenderer(SDL_Renderer* renderer) { m_renderer = renderer; }
    /// Keeps rasterised pixels in `folder` between runs (RasterDiskCache; empty: not kept): a
    /// sprite rasterised before at the same size by an earlier run is read instead.
    void SetDiskCache(std::string folder) { m_disk = RasterDiskCache(std::move(folder)); }
    /// Rasterisations are at most `w` x `h` pixels (0: no limit besides 4096 per side).
    void SetSizeLimit(int w, int h);
    /// Notes that `name` is drawn over `pixelW` x `pixelH` output pixels this frame, so that the
    /// next RasteriseRequested makes it together with the frame's other new sprites.
    void Request(const std::string& name, float pixelW, float pixelH);
    /// Rasterises and uploads every requested sprite that has no texture yet; `meanwhile` runs on
    /// the calling thread while the workers rasterise (not at all when nothing was requested).
    /// Without a renderer by the time the parts come back, the sprites are dropped unreported and
    /// made again when next asked for.
    void RasteriseRequested(uint64_t frame, const std::function<void()>& meanwhile = {});
    /// RasteriseRequested, except that where there is a browser's SVG rasteriser
    /// (BrowserSvgRaster::kAvailable) the requested SVG sprites are handed to it, laid out in one
    /// document (SvgAtlas), and come back in a later frame, once the page has handed control back
    /// to the browser: Waiting() says when they are in. `meanwhile` runs on the calling thread
    /// either way. One such batch at a time; a second call rasterises as RasteriseRequested does.
    void RasteriseRequestedInBrowser(uint64_t frame, const std::function<void()>& meanwhile = {});
    /// Whether sprites handed to the browser are still to come (they have no texture meanwhile).
    /// Once they are in, uploads them and says false; a raster the browser failed, or one that
    /// took more than a few seconds of frames, is made here instead (with SDL_image).
    bool Waiting(uint64_t frame);
    /// Whether some sprite of the frame is drawn from another size of it (in the frame the
    /// browser's sprites came in, until the next Waiting call): the next frame should be drawn
    /// whole, with the right sizes.
    bool StandingIn() const { return m_stand; }
    /// The texture of `name` for drawing over `pixelW` x `pixelH` output pixels, or nullptr;
    /// rasterised on the spot when it was not requested. `opaque`, when given, says whether every
    /// pixel of the texture is fully opaque (an SVG's raster; a PNG counts as not).
    SDL_Texture* Get(const std::string& name, float pixelW, float pixelH, uint64_t frame, bool* opaque = nullptr);
    /// Whether every pixel of a 32-bit surface is fully opaque (false for other formats).
    static bool AllOpaque(const SDL_Surface* surface);
    /// Frees rasterisations not used for a while (call once per frame).
    void Trim(uint64_t frame);
    /// Forgets everything (the sprite folder changed).
    void Clear();

    /// The size step: the smallest step size not below `pixels` (steps grow by 2^(1/6)).
    static int Bucket(float pixels);
    /// The raster size of a sprite drawn over `pixelW` x `pixelH`: size steps on each side, but
    /// within `limitW` x `limitH` (0: none), scaled down as a whole to fit.
    static SDL_Point RasterSize(float pixelW, float pixelH, int limitW, int limitH);

private:
    struct Source
    {
        bool missing = false;
        bool svg = false;
        std::string file;               ///< PNG, until loaded
        SvgImage image;                 ///< SVG, rasterised per size
        uint64_t content = 0;           ///< SVG: the hash of its text (RasterDiskCache)
        SDL_Texture* texture = nullptr; ///< PNG, loaded once
    };
    struct Raster
    {
        SDL_Texture* texture = nullptr;
        const std::string* name = nullptr; ///< key of the source map (stable)
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        bool opaque = false; ///< every pixel fully opaque: drawn at full alpha it needs no blending
    };
    struct Pending
    {
        const std::string* name = nullptr;
        const SvgImage* image = nullptr;
        uint64_t content = 0;
        uint64_t key = 0;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        bool opaque = true; ///< every part uploaded so far is fully opaque
        bool failed = false;
        std::string error;
    };
    Source& Load(const std::string& name);
    /// Loads a PNG source's texture once there is a renderer.
    void LoadPng(const std::string& name, Source& s);
    uint64_t Key(const std::string& name, int w, int h) const;
    /// The cached raster of `name` at w x h, or nullptr.
    Raster* Find(const std::string& name, uint64_t key, int w, int h);
    /// Puts a rasterised part (`rect` of the sprite) into the sprite's texture and frees it; a
    /// part that failed (no surface, `error` says why) fails the sprite.
    void Upload(Pending& p, const SDL_Rect& rect, SDL_Surface* surface, const std::string& error, bool opaque);
        /// Keeps the rasterised sprites' textures (or reports those that failed) and forgets `sprites`.
    void Keep(std::vector<Pending>& sprites, uint64_t frame);
    /// Whether `name` at w x h is requested or on its way already.
    bool Asked(const std::string& name, uint64_t key, int w, int h) const;
    /// Lets the browser's batch go, its sprites unmade.
    void DropBrowserBatch();
    /// Another size of `name` to draw for w x h this frame, or nullptr.
    const Raster* StandIn(const std::string& name, int w, int h) const;
    SDL_Renderer* m_renderer;
    std::function<std::string(const std::string&)> m_resolve;
    WorkerPool m_pool;
    RasterDiskCache m_disk;
    uint64_t m_storedSinceTrim = 0; ///< bytes written to the disk cache since its last trim
    int m_limitW = 0, m_limitH = 0;
    std::unordered_map<std::string, Source> m_sources;
    std::unordered_map<uint64_t, Raster> m_rasters;
    std::vector<Pending> m_pending;
    struct BrowserBatch
    {
        int handle = -1; ///< BrowserSvgRaster's (-1: none under way)
        int width = 0, height = 0; ///< the raster's
        std::vector<Pending> sprites;
        std::vector<SDL_Rect> places; ///< each sprite's pixels in the raster
        uint64_t polls = 0;
    };
    BrowserBatch m_browser;
    bool m_stand = false; ///< the frame the browser's sprites came in: other sizes stand in
};

} // namespace engine
