/*
 * Breaks a throwaway copy of the shipped content in one place per test and compares the checker's
 * complaints with the exact expected text. The lambda given to CheckBroken edits the content
 * folder inside the copy.
 */
#include "../ShippedContentCopy.h"
#include "engine/content/ContentChecker.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using shipped_content::Replace;

namespace
{
/// The content checker's report on a copy of the shipped content after `breakIt` changed it.
template <class F> std::vector<std::string> CheckBroken(F breakIt)
{
    fs::path dir = shipped_content::Copy();
    breakIt(dir / "content");
    std::vector<std::string> errors = engine::CheckAll((dir / "content").string());
    // The copy is deleted before the caller's expectations run, so a failed comparison leaves no
    // directory behind.
    fs::remove_all(dir);
    return errors;
}
} // namespace

TEST(MenuSceneChecks, AGameLevelWithoutAMenuButtonIsReported)
{
    auto errors =
        CheckBroken([](const fs::path& content)
                    { fs::remove(content / "levels/chrismas/60.json"); });
    // Comparing the whole list also proves that the removed level causes no second complaint.
    EXPECT_EQ(errors,
              std::vector<std::string>{"scenes/MainMenu.json: menu levels: the menu has 60 level buttons for "
                                       "Chrismas, the game scene's GameManager 59 levels"});
}

TEST(MenuSceneChecks, ALevelButtonOffThePageTheMenuReopensIsReported)
{
    auto errors = CheckBroken(
        [](const fs::path& content) {
            Replace(content / "scenes/menu/managers.json", "\"levelsPerPage\": [20,",
                    "\"levelsPerPage\": [25,");
        });
    // Stops here on an empty report, since errors[0] would then read past the end.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0],
              "scenes/MainMenu.json: menu pages: 'MenuPages' MenuPages Jungle level button 20 is not on "
              "page 1, where the menu looks for it");
}
