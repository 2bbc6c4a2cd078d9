#pragma once
#include "engine/render/BackBufferProbe.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlContext.h"
#include "engine/render/SdlGeometry.h"
#include "engine/render/SdlSpriteCache.h"
#include "engine/render/SdlTextCache.h"
#include <memory>

namespace engine
{

/// Draws the frame with SDL_Renderer on the logical screen that SDL scales into the window.
/// Sprites come from the sprite cache, text from the text cache, rectangles and bands are
/// triangles. A frame that looks the same as the one on screen is neither drawn nor presented (the
/// window keeps showing it) unless the window asked for a redraw. While most of the screen stands
/// still, only the parts that changed (a hand that moves, flowing water) are drawn again: straight
/// into the window's back buffer where it keeps the last frame (BackBufferProbe), else into a
/// texture holding the composed screen, copied to the window; a frame that changes most of the
/// screen (the view moves) is drawn whole. An item wholly off the screen (a menu page beside the
/// one shown) is not drawn and gets no texture until it comes onto it (OffScreen). Made by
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
    /// warms the renderer up and renders the scene's texts. In a browser the browser rasterises
    /// them (SdlSpriteCache::RasteriseRequestedInBrowser) once the page hands control back to it, and
    /// frames are presented only once they are in.
    void Prepare(Scene& scene, const std::function<void()>& meanwhile) override;
    uint64_t FramesPresented() const override { return m_frames; }
    DrawCost Cost() const override;

protected:
    void Present(const DrawList& list, Color clear) override;
    void OnSpriteDirectoryChanged() override { m_sprites.Clear(); }
    void OnFontFileChanged() override { m_text.SetFontFile(GetFontFile()); }
    void SetSpriteCacheFolder(const std::string& folder) override { m_sprites.SetDiskCache(folder); }

private:
    /// Draws `list` whole, straight onto the window.
    void DrawFrame(const DrawList& list, Color clear);
    /// Draws the items of `list` from `from` on that touch `area` (every item without one) over
    /// what is there.
    void DrawItems(const DrawList& list, const ScreenBox* area, size_t from, float sx, float sy);
    /// The last item of `list` that hides all of `area`: an unturned, whole, fully opaque sprite
    /// over it (nothing under it shows); the list's size when none does.
    size_t CoveringItem(const DrawList& list, const ScreenBox& area, float sx, float sy);
    /// Brings the window up to the shown frame by drawing only its changed parts, in place or
    /// through the composed screen; false, leaving the window alone, when most of the screen
    /// changed or neither way is open (yet).
    bool DrawChanges(const FrameDamage& damage, Color clear, float sx, float sy);
    /// Draws each damaged area of `list` anew over the current target, clipped to it.
    void DrawAreas(const DrawList& list, const FrameDamage& damage, Color clear, float sx, float sy);
    /// While the back buffer is on probation: reads the marker back before a whole frame is drawn,
    /// and leaves the next one on it after.
    void ReadMarker(float sx, float sy);
    void DrawMarker(float sx, float sy);
    /// Makes the composed screen's texture at the output's size; false when the renderer cannot.
    bool ComposedReady(float sx, float sy);
    /// Whether the window shows black bars beside the screen (a shape wider than the widest).
    bool HasBars(float scaleX, float scaleY) const;
    /// Each item's box on screen (texts are rendered for it); keeps the sprites' textures in use.
    std::vector<ScreenBox> Boxes(const DrawList& list, float sx, float sy);
    /// Takes up the window's renderer once it has one.
    void AttachRenderer();
    /// Output pixels per logical-screen pixel: the renderer's, or before there is one, what the
    /// window's size in pixels will give it.
    Vec2 OutputScale() const;
    /// Notes the sprites of `list` on the screen that have no texture yet with the sprite cache.
    void RequestSprites(const DrawList& list, float scaleX, float scaleY);
    /// Rasterises the sprites of `list` that have no texture yet, all at once, and meanwhile
    /// renders the list's texts.
    void PrepareSprites(const DrawList& list, float scaleX, float scaleY);
    /// Renders the texts of `list` that have no texture yet.
    void PrepareTexts(const DrawList& list, float scaleY);
    /// The pixels of the list's texts on a `screen` of that size, without a renderer
    /// (SdlTextCache::RenderAhead).
    void RenderTextsAhead(const DrawList& list, float scaleY, Vec2 screen);
    /// Once: makes the renderer ready for each kind of drawing the frames use.
    void WarmUp();
    void DrawRect(const DrawItem& item);
    void DrawSprite(const DrawItem& item, float scaleX, float scaleY);
    void DrawText(const DrawItem& item, float scaleX, float scaleY);
    void FlushGeometry();
    /// Counts the painting of `box` (within `area`, if any) into the frame's fill.
    void CountFill(const ScreenBox& box, const ScreenBox* area);
    std::shared_ptr<SdlContext> m_context; ///< declared first: the caches go before the renderer
    SDL_Renderer* m_renderer;
    SDL_Texture* m_white = nullptr; ///< 1 x 1 white: what rectangles and bands are drawn with
    SdlSpriteCache m_sprites;
    SdlTextCache m_text;
    SdlGeometry m_geometry;
    Color m_lastClear;
    DrawList m_shown; ///< the frame on screen: a frame that looks the same is not drawn again
    std::vector<ScreenBox> m_shownBoxes; ///< where each of its items is
    BackBufferProbe m_probe;
    SDL_Texture* m_composed = nullptr;   ///< the screen as shown, where the back buffer is lost
    int m_composedW = 0, m_composedH = 0;
    bool m_composedValid = false; ///< it holds the frame on screen
    bool m_composeFailed = false; ///< the renderer cannot make one: draw every frame straight
    uint64_t m_frames = 0;
    double m_filled = 0.0; ///< logical pixels painted over all frames
    uint64_t m_calls = 0;  ///< draw calls over all frames
    bool m_warmedUp = false;
};

} // namespace engine
