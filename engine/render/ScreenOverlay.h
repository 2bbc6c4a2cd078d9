#pragma once
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine
{

/// A full-screen layer that a platform service puts over the game, outside the scene (an ad on
/// screen). While it is shown the render system draws it over everything (layer kOverlayLayer)
/// and the input system gives it the pointer instead of the scene.
class IScreenOverlay
{
public:
    /// Draw items of overlays use this layer, above the world (0) and the UI (1).
    static constexpr int kOverlayLayer = 2;

    virtual ~IScreenOverlay() = default;
    /// Whether it is on screen now. Main thread.
    virtual bool IsShown() = 0;
    /// Adds this frame's draw items (logical-screen pixels, layer kOverlayLayer). Main thread.
    virtual void DrawOverlay(DrawList& list) = 0;
    /// A press (`down` true) or release at a point of the logical screen that the overlay took
    /// from the scene. Main thread, during the frame's pointer dispatch.
    virtual void OnOverlayPointer(bool down, Vec2 screen) = 0;
};

} // namespace engine
