#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game
{

/// A background layer (waves, fog) that scrolls along world x with the game clock and jumps back
/// to its start point each time it has travelled its loop length. The two flags pick the variant:
/// waves (movement only) loop 39.92 units and fog (fog only) 39.938, both towards -x; any other
/// pair loops 49 units towards +x. The layer's z becomes 0.
class Wavesmoving : public engine::Behaviour
{
public:
    float scrollspeed = 0.1f; ///< world units per second of the game clock
    bool movement = false;
    bool fog = false;
    engine::Vec2 startpos; ///< world point before the first frame

    /// Records startpos.
    void OnStart() override;
    /// Places the layer at its scroll offset for the game clock's present value.
    void OnUpdate() override;

    /// The loop length of a flag pair.
    static float LoopLength(bool movement, bool fog);
    /// Whether a flag pair scrolls towards -x.
    static bool TowardsMinusX(bool movement, bool fog);
    /// t wrapped into 0..length (a negative t wraps too).
    static float Repeat(float t, float length);
};

} // namespace game
