#pragma once
#include <optional>
#include <string>

namespace app
{

/// A level named on the command line as the player sees it: `--level jungle/57` is the main
/// chapter's level 57, the file content/levels/jungle/57.json, level index 56.
struct LevelChoice
{
    std::string folder;  ///< the chapter's folder: jungle, breakable or chrismas
    std::string chapter; ///< as saved under "CurrentActiveChapter": Jungle, Breakable or Chrismas
    int number = 1;      ///< 1 and up, the file's number

    /// The level file, relative to the content folder ("levels/jungle/07.json").
    std::string File() const;
};

/// Reads "FOLDER/NUMBER"; nothing (with `error` set) for another chapter or a number below 1.
std::optional<LevelChoice> ParseLevelChoice(const std::string& text, std::string& error);

/// The level the saved chapter and its level key name (any chapter other than "Breakable" and
/// "Chrismas" is the main chapter, as the game scene reads it).
LevelChoice SavedLevelChoice();

/// Saves what picking the level in the menu saves, the chapter and the chapter's level index,
/// and nothing else, so the game scene "Main" opens on it.
void SaveLevelChoice(const LevelChoice& choice);

} // namespace app
