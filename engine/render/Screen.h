#pragma once
#include "engine/core/Math.h"

namespace engine
{

/// The logical screen that world and UI are drawn on. Content is laid out for the 1280 x 720
/// design area (kScreenWidth x kScreenHeight); a window of another shape widens or heightens the
/// logical screen around that area, at the same scale, so the game fills any landscape screen
/// without bars: a 19.5:9 phone shows 1560 x 720, a 4:3 tablet 1280 x 960.
class Screen
{
public:
    /// The shape nothing is widened past: 21:9 phones and narrower fill the screen; a wider window
    /// shows the game at 2.4:1 with bars at the sides.
    static constexpr float kWidestAspect = 2.4f;

    /// The current logical screen in pixels (1280 x 720 until a window or a run says otherwise).
    static Vec2 Size();
    /// Sets the logical screen for a window (or output) of `width` x `height` of any unit.
    static void FitTo(float width, float height);
    /// The logical screen for a window (or output) of `width` x `height`; the design area for an
    /// empty one. A portrait shape gives a logical screen taller than wide.
    static Vec2 SizeFor(float width, float height);
    /// Whether the current screen stands taller than wide (the game asks to be turned).
    static bool IsPortrait();
    /// How far the current screen reaches past the design area on each side, in pixels.
    static Vec2 Margin();
    /// The logical-screen point under a point of a window of `windowSize` (any unit: points,
    /// pixels, or 1 x 1 for a touch's fraction of the window). The window shows the logical screen
    /// scaled evenly and centred, so this is the one mapping of every pointer, mouse or finger.
    static Vec2 FromWindow(Vec2 windowPoint, Vec2 windowSize);
};

} // namespace engine
