#include "game/targets/BottleMovement.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include <cmath>

namespace game
{

void SwingMover::OnStart()
{
    startPos = GetTransform().GetPosition();
}

void SwingMover::OnUpdate()
{
    // The game clock, not the level's time: a level entered late starts mid-swing.
    float t = static_cast<float>(GetScene().GetClock().Time());
    float offset = delta * std::sin(t * speed);
    engine::Vec3 p = startPos;
    (m_alongY ? p.y : p.x) += offset;
    GetTransform().SetPosition(p);
}

} // namespace game
