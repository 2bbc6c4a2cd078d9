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
/// order and insertion, and presents them. The headless system collects but presents nothing.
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
    static std::unique_ptr<RenderSystem> CreateHeadless() { return std::make_unique<RenderSystem>(); }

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
    /// The last frame's draw items in draw order.
    const DrawList& LastFrame() const { return m_frame; }
    /// The view the last frame was drawn with.
    const View& LastView() const { return m_view; }
    /// A platform layer to draw over everything while it is shown (nullptr: none); the engine
    /// sets it each frame from the ad SDK.
    void SetScreenOverlay(IScreenOverlay* overlay) { m_overlay = overlay; }
    /// What a portrait screen shows instead of the scene (a hint without text: the scene as usual).
    void SetPortraitHint(PortraitHint hint) { m_portraitHint = std::move(hint); }

    /// The folder where sprites live: a sprite name maps to <dir>/<name>.svg, then <dir>/<name>.png.
    void SetSpriteDirectory(std::string directory);
    const std::string& GetSpriteDirectory() const { return m_spriteDirectory; }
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
    DrawList m_frame;
    View m_view;
    std::vector<uint32_t> m_order;
    IScreenOverlay* m_overlay = nullptr;
    uint64_t m_framesRendered = 0;
    PortraitHint m_portraitHint;
    std::string m_spriteDirectory = "content/sprites";
    std::string m_fontFile;
};

} // namespace engine
