#pragma once

namespace game
{

/// Adds the content rules of the level outcome: GameManager's three stars, panels, win effect,
/// touch control and coin text, and a win effect with pieces to show.
void AddOutcomeContentChecks();

} // namespace game
