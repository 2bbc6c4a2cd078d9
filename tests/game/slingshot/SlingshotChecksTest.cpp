/*
 * Breaks a copy of the shipped content in two places and expects the content checker to name
 * exactly those two faults.
 */
#include "../ShippedContentCopy.h"
#include "engine/content/ContentChecker.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using shipped_content::Replace;

TEST(SlingshotChecks, ABallThatWouldFlyOffByItselfAndAPreviewThatHidesItselfAreReported)
{
    fs::path dir = shipped_content::Copy();
    Replace(dir / "content/templates/balls/Ball2.json", "\"bodyType\": \"Kinematic\"",
            "\"bodyType\": \"Dynamic\"");
    Replace(dir / "content/scenes/Main.json", "\"dotsParent\": \"Trajectory/DotsParent\"",
            "\"dotsParent\": \"Trajectory\"");

    std::vector<std::string> errors = engine::CheckAll((dir / "content").string());
    // The copy can go before the checks, since the errors are already held as strings.
    fs::remove_all(dir);
    auto reported = [&](const std::string& what)
    {
        for (const std::string& e : errors)
            if (e.find(what) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(reported("templates/balls/Ball2.json: slingshot: 'Ball2' ProjectileController needs its ball "
                         "to wait kinematic"));
    EXPECT_TRUE(reported(
        "scenes/Main.json: slingshot: 'Trajectory' Trajectory dotsParent must not be its own object"));
    // The exact count also shows that the rest of the content raises no error and that neither
    // edit causes a second one.
    EXPECT_EQ(errors.size(), 2u);
}
