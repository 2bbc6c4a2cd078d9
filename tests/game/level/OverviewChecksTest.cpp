// The content rule that keeps the look over the level skippable without a pull, and the zoom after
// the follow, for a designer who edits the game scene.
#include "../ShippedContentCopy.h"
#include "engine/content/ContentChecker.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using shipped_content::Replace;

TEST(OverviewChecks, ASkipAreaThatSkipsNothingAndAZoomBeforeItsFollowAreReported)
{
    fs::path dir = shipped_content::Copy();
    const fs::path main = dir / "content/scenes/Main.json";
    Replace(main, "\"onPointerDown\": [{\"target\": \"LevelOverview\", \"component\": \"LevelOverview\", \"op\": \"Skip\"}]",
            "\"onPointerDown\": []");
    // The follow moved after the zoom.
    Replace(main, "{\"type\": \"CameraFollow\", \"Player\": null, \"followspeed\": 4.0},", "");
    Replace(main, "{\"type\": \"ScreenShake\", \"follow\": \"CameraController\"}",
            "{\"type\": \"ScreenShake\", \"follow\": \"CameraController\"}, "
            "{\"type\": \"CameraFollow\", \"Player\": null, \"followspeed\": 4.0}");
    std::vector<std::string> errors = engine::CheckAll((dir / "content").string());
    fs::remove_all(dir);
    const std::vector<std::string> expected = {
        "scenes/Main.json: overview: 'CameraController' CameraZoom needs its CameraFollow, placed before it (the zoom "
        "draws on where the follow leaves the camera each frame)",
        "scenes/Main.json: overview: 'LevelOverview' LevelOverview needs a skipArea whose PointerEvents calls "
        "LevelOverview.Skip on a press, or the look's first touch starts a pull",
    };
    EXPECT_EQ(errors, expected);
}
