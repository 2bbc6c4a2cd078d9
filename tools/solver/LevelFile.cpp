/*
 * Turns a level file's path into its chapter, zero-based index and content folder. The path is
 * made absolute and canonical first, so relative paths and links still show the real parent
 * folders that the later checks rely on.
 */
#include "tools/solver/LevelFile.h"
#include <charconv>
#include <filesystem>

namespace solver
{

std::optional<LevelFile> ParseLevelFile(const std::string& path, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path file = fs::weakly_canonical(fs::absolute(path), ec);
    if (ec || !fs::is_regular_file(file))
    {
        error = "no level file '" + path + "'";
        return std::nullopt;
    }
    LevelFile out;
    const std::string folder = file.parent_path().filename().string();
    out.chapter = FindChapter(folder);
    const std::string stem = file.stem().string();
    int number = 0;
    // The whole stem must be a number: "07" gives 7 and index 6, while "7a" stops before the end
    // and is refused.
    auto [end, bad] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    if (!out.chapter || file.extension() != ".json" || bad != std::errc() || end != stem.data() + stem.size() ||
        number < 1)
    {
        error = "'" + path + "' is not a level file: levels/<jungle|breakable|chrismas>/NN.json";
        return std::nullopt;
    }
    out.index = number - 1;
    fs::path content = file.parent_path().parent_path().parent_path();
    // Outside such a tree the parse still succeeds, with contentDir left empty.
    if (file.parent_path().parent_path().filename() == "levels" && fs::is_regular_file(content / "scenes/Main.json"))
        out.contentDir = content.string();
    return out;
}

} // namespace solver
