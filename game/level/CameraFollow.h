#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game
{

/// The camera controller: follows the ball in flight. The level start-up hands it the first ball.
class CameraFollow : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> Player;
};

} // namespace game
