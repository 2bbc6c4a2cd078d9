/*
 * Converts a level choice between the text typed on the command line, the chapter and index held
 * in the player prefs, and the path of the level's JSON file. Players and files count levels from
 * 1 while the prefs hold an index from 0, so loading adds 1 and saving takes it off. One chapter
 * table gives parsing and loading their folder and saved names.
 */
#include "app/LevelChoice.h"
#include "game/progress/PlayerPrefManager.h"
#include <charconv>

namespace app
{

namespace
{
struct Chapter
{
    const char* folder;
    const char* saved;
};
// SavedLevelChoice picks entries by position, so jungle must stay at 0, breakable at 1 and
// chrismas at 2.
constexpr Chapter kChapters[] = {{"jungle", "Jungle"}, {"breakable", "Breakable"}, {"chrismas", "Chrismas"}};
constexpr int kMostLevels = 9999;
} // namespace

std::string LevelChoice::File() const
{
    // Pads to two digits: 7 gives 07.json, while 100 stays 100.json.
    std::string n = std::to_string(number);
    return "levels/" + folder + "/" + (n.size() < 2 ? "0" + n : n) + ".json";
}

std::optional<LevelChoice> ParseLevelChoice(const std::string& text, std::string& error)
{
    size_t slash = text.find('/');
    std::string folder = text.substr(0, slash);
    std::string number = slash == std::string::npos ? std::string() : text.substr(slash + 1);
    LevelChoice choice;
    const char* end = number.data() + number.size();
    auto [at, ec] = std::from_chars(number.data(), end, choice.number);
    // Leftover characters fail the end test, so 57a is refused. Without the ec test, text that is
    // no number would leave the default 1 and pass the range.
    bool numbered = !number.empty() && ec == std::errc() && at == end && choice.number >= 1 &&
                    choice.number <= kMostLevels;
    for (const Chapter& c : kChapters)
        if (folder == c.folder && numbered)
        {
            choice.folder = c.folder;
            choice.chapter = c.saved;
            return choice;
        }
    error = "--level takes CHAPTER/NUMBER, the chapter jungle, breakable or chrismas and the level's "
            "number from 1 (jungle/57), not '" + text + "'";
    return std::nullopt;
}

LevelChoice SavedLevelChoice()
{
    using game::PlayerPrefManager;
    const std::string saved = PlayerPrefManager::GetCurrentActiveChapter();
    const int chapter = saved == "Breakable" ? 1 : saved == "Chrismas" ? 2 : 0;
    const int index = chapter == 1   ? PlayerPrefManager::GetBreakableLevel()
                      : chapter == 2 ? PlayerPrefManager::GetChrismasLevel()
                                     : PlayerPrefManager::GetLevel();
    return LevelChoice{kChapters[chapter].folder, kChapters[chapter].saved, index + 1};
}

void SaveLevelChoice(const LevelChoice& choice)
{
    game::PlayerPrefManager::SetCurrentActiveChapter(choice.chapter);
    int index = choice.number - 1;
    if (choice.chapter == "Breakable")
        game::PlayerPrefManager::SetBreakableLevel(index);
    else if (choice.chapter == "Chrismas")
        game::PlayerPrefManager::SetChrismasLevel(index);
    else
        game::PlayerPrefManager::SetLevel(index);
}

} // namespace app
