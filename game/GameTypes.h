#pragma once

namespace game
{

/// Registers every behaviour of the game with its content fields and operations.
void RegisterGameTypes();

} // namespace game
