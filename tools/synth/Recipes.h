#pragma once
#include "Dsp.h"
#include <vector>

namespace synth
{

/// A named sound and how to make it. The name is the clip's asset name in content/audio/.
struct Recipe
{
    const char* name;
    Sound (*make)();
};

/// Things hitting and breaking: bottles, glass, crates, wood, chains, TNT, the ball, balloons.
std::vector<Recipe> ImpactRecipes();
/// The slingshot, the ball split, pick-ups and the interface.
std::vector<Recipe> PlayRecipes();
/// The short win and lose tunes.
std::vector<Recipe> JingleRecipes();
/// The menu's own effects (the slingshot upgrade).
std::vector<Recipe> MenuRecipes();
/// The menu's looping music.
std::vector<Recipe> MusicRecipes();
/// The chapters' looping music, a minute or more each.
std::vector<Recipe> ChapterMusicRecipes();

} // namespace synth
