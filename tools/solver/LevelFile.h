#pragma once
#include "tools/solver/Chapter.h"
#include <optional>
#include <string>

namespace solver
{

/// A level file named on the command line: content/levels/<chapter folder>/NN.json is level
/// index NN - 1 of that chapter, in the content folder that holds it.
struct LevelFile
{
    const Chapter* chapter = nullptr;
    int index = 0;
    std::string contentDir; ///< the folder above levels/, when it holds scenes/Main.json; else empty
};

/// The level a file path names; nothing, with `error` filled, when the path does not name one.
std::optional<LevelFile> ParseLevelFile(const std::string& path, std::string& error);

} // namespace solver
