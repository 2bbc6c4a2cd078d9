#pragma once

namespace game
{

/// Sets one of the game's class-wide flags and records it in the trace ("flag" event with `name`
/// and `value`): every raise is recorded, a clear only when the flag was up.
void SetTracedFlag(bool& flag, const char* name, bool value);

} // namespace game
