#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace game
{

/// A balloon that moves steadily along one of its own axes and carries its second child (child
/// index 1). The first balloon to see GameManager::stopBaloon lets go of that child (clearing the
/// flag); a balloon that gets past its limit still carrying loses the level, every frame.
class BalloonMover : public engine::Behaviour
{
public:
    float speed = 0.0f; ///< world units per second
    bool stop = false;  ///< has let go of its second child
    engine::ClipRef letGoSound; ///< played on the balloon's AudioSource as it lets go

    /// stop := false.
    void OnStart() override;
    /// Lets go on stopBaloon, moves by speed x the frame's duration along its own axis, then raises
    /// GameManager::isGameOver while past the limit and still carrying.
    void OnUpdate() override;

protected:
    /// alongRight: the own right axis and the limit world x >= limit; otherwise the own up axis
    /// and world y >= limit.
    BalloonMover(bool alongRight, float limit) : m_alongRight(alongRight), m_limit(limit) {}

private:
    void LetGo();
    bool m_alongRight;
    float m_limit;
};

/// Rises along its own up axis; carrying past world y = 18 loses the level.
class BaloonMovement : public BalloonMover
{
public:
    BaloonMovement() : BalloonMover(false, 18.0f) {}
};

/// Drifts along its own right axis; carrying past world x = 19 loses the level.
class BaloonMovement1 : public BalloonMover
{
public:
    BaloonMovement1() : BalloonMover(true, 19.0f) {}
};

} // namespace game
