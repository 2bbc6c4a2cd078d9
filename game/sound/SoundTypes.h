#pragma once

namespace game
{

/// Registers the game's sound behaviours (game/sound/): the settings panel, the chapter music.
void RegisterSoundTypes();

} // namespace game
