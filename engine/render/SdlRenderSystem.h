#pragma once
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SdlGeometry.h"
#include "engine/render/SdlSpriteCache.h"
#include "engine/render/SdlTextCache.h"
#include <memory>

namespace engine
{

/// Draws the frame with SDL_Renderer on the logical 1280x720 screen that SDL scales into the
/// window (letterboxed). Sprites come from the sprite cache, text from the text cache, rectangles
/// and bands are triangles. A frame that looks the same as the one on screen is neither drawn nor
/// presented (the window keeps showing it) unless the window asked for a redraw. Made by
/// SdlWindow::MakeRenderSystem, possibly before the window has its renderer: it draws nothing until
/// then, but Prepare can rasterise the first frame's sprites while the renderer starts.
class SdlRenderSystem : public RenderSystem
{
public:
    explicit SdlRenderSystem(std::shared_ptr<SdlContext> context);
    ~SdlRenderSystem() override;

    /// Draws the last frame again and saves the game area (without the letterbox bars) at the
    /// window's pixel resolution as PNG; false before the first frame or when SDL fails.
    bool SaveScreenshot(const std::string& path) override;
    /// Rasterises the sprites `scene` shows (at the scale the window's renderer has or will have)
    /// on the sprite workers while `meanwhile` runs; then, once there is a renderer, uploads them,
    /// warms the renderer up and renders the scene's texts.
    void Prepare(Scene& scene, const std::function<void()>& meanwhile) override;
    uint64_t FramesPresented() const override { return m_frames; }

protected:
    void Present(const DrawList& list, Color clear) override;
    void OnSpriteDirectoryChanged() override { m_sprites.Clear(); }
    void OnFontFileChanged() override { m_text.SetFontFile(GetFontFile()); }
    void SetSpriteCacheFolder(const std::string& folder) override { m_sprites.SetDiskCache(folder); }

private:
    void DrawFrame(const DrawList& list, Color clear);
    /// Takes up the window's renderer once it has one.
    void AttachRenderer();
    /// Output pixels per logical-screen pixel: the renderer's, or before there is one, what the
    /// window's size in pixels will give it.
    Vec2 OutputScale() const;
    /// Notes the sprites of `list` that have no texture yet with the sprite cache.
    void RequestSprites(const DrawList& list, float scaleX, float scaleY);
    /// Rasterises the sprites of `list` that have no texture yet, all at once, and meanwhile
    /// renders the list's texts.
    void PrepareSprites(const DrawList& list, float scaleX, float scaleY);
    /// Renders the texts of `list` that have no texture yet.
    void PrepareTexts(const DrawList& list, float scaleY);
    /// The pixels of the list's texts, without a renderer (SdlTextCache::RenderAhead).
    void RenderTextsAhead(const DrawList& list, float scaleY);
    /// Once: makes the renderer ready for each kind of drawing the frames use.
    void WarmUp();
    void DrawRect(const DrawItem& item);
    void DrawSprite(const DrawItem& item, float scaleX, float scaleY);
    void DrawText(const DrawItem& item, float scaleX, float scaleY);
    void FlushGeometry();
    std::shared_ptr<SdlContext> m_context; ///< declared first: the caches go before the renderer
    SDL_Renderer* m_renderer;
    SDL_Texture* m_white = nullptr; ///< 1 x 1 white: what rectangles and bands are drawn with
    SdlSpriteCache m_sprites;
    SdlTextCache m_text;
    SdlGeometry m_geometry;
    Color m_lastClear;
    DrawList m_shown; ///< the frame on screen: a frame that looks the same is not drawn again
    uint64_t m_frames = 0;
    bool m_warmedUp = false;
};

} // namespace engine
