#pragma once
// A throwaway copy of the shipped content that a test breaks on purpose to see the content
// checker report it.
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameContentChecks.h"
#include "game/GameTypes.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace shipped_content
{

/// Replaces the first `from` in `file` by `to`; fails the test when `from` is not there.
inline void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    text.replace(at, from.size(), to);
    std::ofstream(file) << text;
}

/// Registers the game's types and content rules and copies content/ into a fresh temp folder;
/// returns the folder (its content/ is the copy).
inline std::filesystem::path Copy()
{
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    game::AddGameContentChecks();
    engine::Log::SetQuiet(true);
    char tmpl[] = "/tmp/topple-contentcopy-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    std::filesystem::copy(std::filesystem::path(TOPPLE_SOURCE_DIR) / "content", dir / "content",
                          std::filesystem::copy_options::recursive);
    return dir;
}

} // namespace shipped_content
