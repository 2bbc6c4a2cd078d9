/*
 * Steps an angle each frame and places the object at that angle on a circle.
 */
#include "game/targets/CircularMotion.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include <cmath>

namespace game
{

void CircularMotion::OnCreate()
{
    speed = kTwoPi / timeToCompleteCircle;
}

void CircularMotion::OnUpdate()
{
    speed = kTwoPi / timeToCompleteCircle; // again, so a changed turn time takes effect
    newX = factorToPlus + radius * std::cos(currentAngle);
    newY = radius * std::sin(currentAngle);
    GetTransform().SetPosition({newX, newY, 0.0f});
    // At 1.5 s per turn, speed is about 4.19, so a 0.02 s frame adds about 0.084 radians.
    currentAngle += GetScene().GetClock().DeltaTime() * speed;
}

} // namespace game
