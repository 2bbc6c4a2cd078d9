#pragma once
#include "engine/core/Behaviour.h"

namespace game
{

/// A named behaviour without state that does nothing; scenes attach it as a marker.
class SelfDestruction : public engine::Behaviour
{
};

} // namespace game
