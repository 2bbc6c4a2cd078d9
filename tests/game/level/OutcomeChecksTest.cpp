/*
 * Breaks a copy of the shipped content in two places of one scene, then expects the content
 * checker to name the object at fault for each.
 */
#include "../ShippedContentCopy.h"
#include "engine/content/ContentChecker.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using shipped_content::Replace;

TEST(OutcomeChecks, AWinPanelShortOfAStarAndAnEmptyWinEffectAreReported)
{
    fs::path dir = shipped_content::Copy();
    Replace(dir / "content/scenes/Main.json", ", \"Canvas/GameWinPanel/Star3\"]", "]");
    Replace(dir / "content/scenes/Main.json",
            "\"sprites\": [\"star_full\", \"coin_sparkle\", \"coin\", \"coin_sparkle\"]", "\"sprites\": []");

    std::vector<std::string> errors = engine::CheckAll((dir / "content").string());
    // The copy goes before the expectations run, so a failed one leaves no folder behind.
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
    // Two in all: neither edit sets off a second message, and the rest of the copied content
    // passes.
    EXPECT_EQ(errors.size(), 2u);
}
