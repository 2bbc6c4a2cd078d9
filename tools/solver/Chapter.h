#pragma once
#include <string>
#include <string_view>

namespace solver
{

/// A chapter as the store and the content name it: the folder under content/levels/, the value
/// of "CurrentActiveChapter", the key that holds its level index and the prefix of its star keys.
struct Chapter
{
    std::string_view folder;
    std::string_view storeName;
    std::string_view levelKey;
    std::string_view starPrefix;
};

inline constexpr Chapter kChapters[] = {
    {"jungle", "Jungle", "Level", "Stars"},
    {"breakable", "Breakable", "BreakableLevel", "BreakableStars"},
    {"chrismas", "Chrismas", "ChrismasLevel", "ChrismasStars"},
};

/// The chapter of a folder name, or nullptr.
inline const Chapter* FindChapter(std::string_view folder)
{
    for (const Chapter& c : kChapters)
        if (c.folder == folder)
            return &c;
    return nullptr;
}

} // namespace solver
