#include "engine/content/ContentChecker.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameContentChecks.h"
#include "game/GameTypes.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
void Replace(const fs::path& file, const std::string& from, const std::string& to)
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
} // namespace

TEST(OutcomeChecks, AWinPanelShortOfAStarAndAnEmptyWinEffectAreReported)
{
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    game::AddGameContentChecks();
    engine::Log::SetQuiet(true);
    char tmpl[] = "/tmp/topple-outcomecheck-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    fs::copy(fs::path(TOPPLE_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
    Replace(dir / "content/scenes/Main.json", ", \"Canvas/GameWinPanel/Star3\"]", "]");
    Replace(dir / "content/scenes/Main.json",
            "\"sprites\": [\"star_full\", \"coin_sparkle\", \"coin\", \"coin_sparkle\"]", "\"sprites\": []");

    std::vector<std::string> errors = engine::CheckAll((dir / "content").string());
    fs::remove_all(dir);
    auto reported = [&](const std::string& what)
    {
        for (const std::string& e : errors)
            if (e.find(what) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(
        reported("scenes/Main.json: level outcome: 'GameManager' GameManager needs exactly three star"));
    EXPECT_TRUE(reported("scenes/Main.json: level outcome: 'WinEffect' WinCelebration needs sprites"));
    EXPECT_EQ(errors.size(), 2u);
}
