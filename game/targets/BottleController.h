#pragma once
#include "engine/core/Behaviour.h"

namespace game
{

/// Lets a bottle that hangs on another object come loose when a ball or another bottle hits it.
class BottleController : public engine::Behaviour
{
public:
    /// Detaches the bottle from its parent, keeping its place, on a "Player" or "Bottle" contact.
    void OnContactBegin(const engine::Collision2D& collision) override;
};

} // namespace game
