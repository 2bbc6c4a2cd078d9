#pragma once

namespace game
{

/// Registers GameManager, the level's conductor, with its content fields and operations.
void RegisterGameManagerType();

} // namespace game
