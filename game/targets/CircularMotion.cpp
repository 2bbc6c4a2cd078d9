#include "game/targets/CircularMotion.h"
#include "engine/runtime/Engine.h"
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
    currentAngle += engine::Engine::Current().GetClock().DeltaTime() * speed;
}

} // namespace game
