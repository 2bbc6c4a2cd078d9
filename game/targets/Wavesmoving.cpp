/*
 * Scrolls a background layer by computing its x afresh from the clock on each update, so no
 * rounding error builds up between frames.
 */
#include "game/targets/Wavesmoving.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include <algorithm>
#include <cmath>

namespace game
{

float Wavesmoving::LoopLength(bool movementOn, bool fogOn)
{
    // Just short of five 8-unit tiles, so the jump back is all but invisible.
    if (movementOn && !fogOn)
        return 39.92f;
    if (fogOn && !movementOn)
        return 39.938f;
    return 49.0f;
}

bool Wavesmoving::TowardsMinusX(bool movementOn, bool fogOn)
{
    return movementOn != fogOn;
}

float Wavesmoving::Repeat(float t, float length)
{
    // With t = -1 and length 49 the floor is -1, giving 48. The clamp catches rounding that would
    // land just outside the range.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

void Wavesmoving::OnStart()
{
    startpos = GetTransform().GetPosition().XY();
}

void Wavesmoving::OnUpdate()
{
    float t = static_cast<float>(GetScene().GetClock().Time()) * scrollspeed;
    float offset = Repeat(t, LoopLength(movement, fog));
    float x = TowardsMinusX(movement, fog) ? startpos.x - offset : startpos.x + offset;
    GetTransform().SetPosition({x, startpos.y, 0.0f});
}

} // namespace game
