#pragma once
#include <string>
#include <string_view>

namespace solver
{

/// A chapter as the store and the content name it: the folder under content/levels/, the value
/// of "CurrentActiveChapter" and the key that holds its level index.
struct Chapter
{
    std::string_view folder;
    std::string_view storeName;
    std::string_view levelKey;
};

inline constexpr Chapter kChapters[] = {
    {"jungle", "Jungle", "Level"},
    {"breakable", "Breakable", "BreakableLevel"},
    {"chrismas", "Chrismas", "ChrismasLevel"},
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
