#pragma once

namespace game
{

/// Registers the split and ball behaviours (SpawnBalls, SplitSound, BallVelocity,
/// BigBallController, SelfDestruction) with their content fields.
void RegisterBallBehaviourTypes();

} // namespace game
