// The content rules that keep Back and the app's life working for a level designer who edits the
// game scene or the menu.
#include "../ShippedContentCopy.h"
#include "engine/content/ContentChecker.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using shipped_content::Replace;

// Breaks a copy of the shipped scenes in five places, runs the checker once, and looks for the six
// messages this must cause.
TEST(BackKeyChecks, EachMissingOrMisplacedKeyActionIsReported)
{
    fs::path dir = shipped_content::Copy();
    fs::path content = dir / "content";
    const fs::path main = content / "scenes/Main.json";
    // Takes away the win panel's way out by Back; the game-over panel keeps its own as the control
    // case for the last check.
    Replace(main, "{\"type\": \"BackAction\", \"button\": \"Canvas/GameWinPanel/MenuButton\", \"priority\": 10},", "");
    Replace(main, "{\"type\": \"BackgroundAction\", \"button\": \"Canvas/PauseButton\"},", "");
    Replace(main, "\"onPointerCancel\": [{\"target\": \"GameManager\", \"component\": \"GameManager\", \"op\": \"CancelTouch\"}],",
            "");
    // One edit for two messages: a button outside a Canvas that a BackAction tries to press, and a
    // BackgroundAction with nothing to do. That empty action does not stand in for the pause
    // action removed above, which is still reported.
    Replace(main, "{\"name\": \"BallPosition\", \"position\": [-7.0, -2.2]}",
            "{\"name\": \"BallPosition\", \"position\": [-7.0, -2.2], \"components\": [{\"type\": \"Button\"}, "
            "{\"type\": \"BackAction\", \"button\": \"BallPosition\"}, {\"type\": \"BackgroundAction\"}]}");
    Replace(content / "scenes/MainMenu.json",
            "{\"type\": \"BackAction\", \"onBack\": [{\"target\": \"MenuPages\", \"component\": \"MenuPages\", \"op\": \"Back\"}]},",
            "");
    std::vector<std::string> errors = engine::CheckAll(content.string());
    // Removed before the expectations, as the errors are already held in memory.
    fs::remove_all(dir);

    const std::vector<std::string> expected = {
        "scenes/Main.json: keys: 'BallPosition' BackAction: its button 'BallPosition' lies under no Canvas, so no "
        "press reaches it",
        "scenes/Main.json: keys: 'BallPosition' BackgroundAction has neither a button nor listeners",
        "scenes/Main.json: back key: 'Canvas/GameWinPanel' needs a BackAction pressing one of its buttons, so that "
        "Back leaves it",
        "scenes/Main.json: back key: the game scene needs a BackgroundAction pressing the pause button, so that a "
        "level in play waits paused while the app is away",
        "scenes/Main.json: back key: 'Canvas/TouchControl' PointerEvents needs onPointerCancel calling "
        "GameManager.CancelTouch, or an aim interrupted by the app leaving stays held",
        "scenes/MainMenu.json: menu back key: the menu needs a BackAction calling MenuPages.Back, so that Back goes "
        "home and then leaves",
    };
    // Looks up each message on its own, so neither their order nor further messages matter.
    for (const std::string& e : expected)
        EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e;
    // Searches for the panel's path anywhere in a message, so a complaint in other words would
    // count too.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("Canvas/GameOverPanel") != std::string::npos; }),
              0)
        << "the game-over panel kept its Back";
}
