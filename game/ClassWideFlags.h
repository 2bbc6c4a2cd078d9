#pragma once

namespace game
{

/// Puts every class-wide flag and counter of the game back as a new run starts with them (the
/// game's rules keep these on the classes, and a scene load does not reset them all). For whoever
/// runs several games in one process: the tests.
void ResetClassWideFlags();

} // namespace game
