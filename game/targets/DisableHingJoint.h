#pragma once
#include "engine/core/Behaviour.h"

namespace game
{

/// A chain holder whose direct children are the chain's links, each on a hinge. When a ball has
/// raised PlayerManager::isHitted, the first holder whose frame step runs frees all of its links
/// and tells the balloons to let go (GameManager::stopBaloon); it clears the flag, so one chain
/// hit frees one holder.
class DisableHingJoint : public engine::Behaviour
{
public:
    /// On isHitted: raises GameManager::stopBaloon, then DisAbleAllHingeJoints.
    void OnUpdate() override;
    /// Disables the hinge of every direct child, in child order, then clears isHitted. A child
    /// without a hinge is skipped with one log line.
    void DisAbleAllHingeJoints();
};

} // namespace game
