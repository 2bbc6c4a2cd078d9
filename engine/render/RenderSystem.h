#pragma once
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/PortraitHint.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Scene;
class IScreenOverlay;

/// Draws the scene each frame: finds the main camera, asks every active and enabled drawable
/// component (world renderers and UI widgets) for its draw items, sorts them by layer, sorting
/// order and insertion, and presents them. The headless system presents nothing, so it collects a
/// frame's items only when they are asked for (LastFrame, LastView).
class RenderSystem
{
public:
    RenderSystem() = default;
    virtual ~RenderSystem() = default;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Collects, sorts and presents this frame's draw list through the main camera's view.
    void Render(Scene& scene);
    /// Gets ready to draw `scene` as it stands, so that its first frame is drawn sooner: a backend
    /// starts its slow first-time work (rasterising sprites) on helper threads and runs `meanwhile`
    /// (if any) on the calling thread while that lasts, returning when both are done. Headless:
    /// only runs `meanwhile`.
    virtual void Prepare(Scene& scene, const std::function<void()>& meanwhile);
    /// Saves the last presented frame as PNG; false when there is none (headless).
    virtual bool SaveScreenshot(const std::string& path);
    /// A render system that draws nothing and needs no display.
    static std::unique_ptr<RenderSystem> CreateHeadless();

    /// How many frames Render has drawn (collected and presented) so far.
    uint64_t FramesRendered() const { return m_framesRendered; }
    /// How many frames reached the screen; a backend that skips still frames counts fewer.
    virtual uint64_t FramesPresented() const { return m_framesRendered; }
    /// What drawing has cost so far: the frames that reached the screen, the fill they took (in
    /// screens: logical pixels painted over the logical screen's area) and the draw calls.
    struct DrawCost
    {
        uint64_t frames = 0;
        double screens = 0.0;
        uint64_t calls = 0;
    };
    /// Headless: nothing is drawn.
    virtual DrawCost Cost() const { return {}; }
    /// The last frame's draw items in draw order. Headless they are collected at the first ask
    /// after the frame, from the scene as it stands then (as at the frame's end when nothing has
    /// changed it since).
    const DrawList& LastFrame() const;
    /// The view the last frame was drawn with (headless: found at the first ask, as LastFrame).
    const View& LastView() const;
    /// `scene` is about to be unloaded: a headless frame of it not collected yet is collected now.
    void BeforeUnload(const Scene& scene);
    /// A platform layer to draw over everything while it is shown (nullptr: none); the engine
    /// sets it each frame from the ad SDK.
    void SetScreenOverlay(IScreenOverlay* overlay) { m_overlay = overlay; }
    /// What a portrait screen shows instead of the scene (a hint without text: the scene as usual).
    void SetPortraitHint(PortraitHint hint) { m_portraitHint = std::move(hint); }

    /// The folder where sprites live: a sprite name maps to <dir>/<name>.svg, then <dir>/<name>.png.
    void SetSpriteDirectory(std::string directory);
    /// The file of a sprite by name (.svg, then .png), or an empty string, with one log line, when
    /// neither exists or the name or a link leads outside the sprite folder.
    std::string FindSpriteFile(const std::string& name) const;
    /// The font file texts are drawn with (the game ships its font in its content); without one
    /// texts are not drawn.
    void SetFontFile(std::string file);
    const std::string& GetFontFile() const { return m_fontFile; }
    /// Where rasterised sprites are kept between runs, so a later start reads them instead of
    /// rasterising again (the SDL backend's; empty: nowhere).
    virtual void SetSpriteCacheFolder(const std::string& /*folder*/) {}

    /// The view of the scene's main camera (the default view without one).
    static View MainView(Scene& scene);
    /// Collects the draw items of every active and enabled drawable of the scene, in scene order.
    static void Collect(Scene& scene, const View& view, DrawList& out);
    /// Sorts by (layer, order); equal keys keep insertion order. Reuses `scratch` between frames.
    static void SortForDrawing(DrawList& list, std::vector<uint32_t>& scratch);

protected:
    /// Draws the sorted list over a screen cleared to `clear`. Headless: nothing.
    virtual void Present(const DrawList& list, Color clear);
    /// The sprite folder changed: cached images are stale.
    virtual void OnSpriteDirectoryChanged() {}
    /// The font file changed: text textures are stale.
    virtual void OnFontFileChanged() {}

private:
    /// Collects and sorts the frame of `scene` into m_frame, m_view and m_clear.
    void CollectFrame(Scene& scene, bool portrait, IScreenOverlay* overlay) const;
    /// Headless: collects the last frame if it has not been yet.
    void CollectPending() const;

    bool m_headless = false;
    // Headless, what the last frame needs to be collected later: its scene (nullptr once
    // collected), whether the screen was portrait and the overlay shown.
    mutable Scene* m_pendingScene = nullptr;
    mutable bool m_pendingPortrait = false;
    mutable IScreenOverlay* m_pendingOverlay = nullptr;
    mutable DrawList m_frame;
    mutable View m_view;
    mutable Color m_clear;
    mutable std::vector<uint32_t> m_order;
    IScreenOverlay* m_overlay = nullptr;
    uint64_t m_framesRendered = 0;
    PortraitHint m_portraitHint;
    std::string m_spriteDirectory = "content/sprites";
    std::string m_fontFile;
};

} // namespace engine
