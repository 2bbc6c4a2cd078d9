#pragma once
#include "engine/core/Behaviour.h"

namespace game
{

/// The aiming preview: a row of shrinking dots along the expected flight.
class Trajectory : public engine::Behaviour
{
};

} // namespace game
