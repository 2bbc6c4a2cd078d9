#pragma once

namespace game
{

/// The three chapters, each with its own level key and cleared-level counter.
enum class Chapter
{
    Main,      ///< "Level", "LevelDone"
    Breakable, ///< "BreakableLevel", "BreakableLevelDone"
    Chrismas   ///< "ChrismasLevel", "ChrismasLevelDone"
};

/// A won level: adds 1 to the chapter's saved cleared-level counter when the saved current level
/// of that chapter is not below it (replaying an earlier level leaves the counter as it is).
void RaiseClearedLevels(Chapter chapter);

} // namespace game
