#pragma once

namespace game
{

/// Adds the game's own rules to the content checker: what the game's behaviours need of the
/// scenes they are placed in (enough ball slots and icons, a level list per chapter, ...).
void AddGameContentChecks();

} // namespace game
