#pragma once

namespace game
{

/// Registers the level outcome's own behaviours (the win effect) with their content fields.
void RegisterOutcomeTypes();

} // namespace game
