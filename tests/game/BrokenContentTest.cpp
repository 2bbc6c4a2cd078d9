// The content rules that catch what a level designer may break in the shipped game: each case
// breaks a copy of content/ in one way and names every message the checker must give, in order.
#include "ShippedContentCopy.h"
#include "engine/content/ContentChecker.h"
#include <gtest/gtest.h>

namespace
{
namespace fs = std::filesystem;

/// One change to a file below content/: the first `from` replaced by `to`, or the file removed.
struct Edit
{
    std::string file;
    // Must match the file's text exactly, spaces included: Replace fails the test when it isn't
    // found, so reformatting a content file means updating the cases that edit it.
    std::string from;
    std::string to;
    // False by default, so a row of three strings is a replacement. When true, the test deletes
    // the file and reads neither `from` nor `to`.
    bool remove = false;
};

Edit Remove(std::string file)
{
    return {std::move(file), "", "", true};
}

// A row of the table. Its edits are applied in order to one fresh copy, each to the text the one
// before left, so a row can cut a piece out and put it back elsewhere in the same file.
struct Breakage
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there: letters, digits and underscores.
    std::string name;
    std::vector<Edit> edits;
    // Compared as a whole vector: a missing, extra or reordered message fails the case, unless
    // `more` allows a longer tail.
    std::vector<std::string> expected;
    /// The expected messages are the first of more (one for each button of a longer list).
    bool more = false;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name where it
// would otherwise dump the struct's bytes.
void PrintTo(const Breakage& b, std::ostream* os)
{
    *os << b.name;
}

class BrokenContent : public ::testing::TestWithParam<Breakage>
{
};

// Only the temp copy is edited, and each case makes its own, so cases can't affect each other
// through the files and may run in any order.
TEST_P(BrokenContent, IsReportedAsExpected)
{
    fs::path dir = shipped_content::Copy();
    fs::path content = dir / "content";
    for (const Edit& e : GetParam().edits)
        if (e.remove)
            ASSERT_TRUE(fs::remove(content / e.file)) << e.file;
        else
            shipped_content::Replace(content / e.file, e.from, e.to);
    std::vector<std::string> errors = engine::CheckAll(content.string());
    // The messages are already held as strings, so the copy can go before the comparison, and a
    // mismatch leaves no folder behind.
    fs::remove_all(dir);
    const std::vector<std::string>& expected = GetParam().expected;
    // Cuts a longer list to the expected length, say 20 messages to 1. The size test keeps resize
    // from padding a short list with empty strings, which would blur the failure output.
    if (GetParam().more && errors.size() > expected.size())
        errors.resize(expected.size());
    EXPECT_EQ(errors, expected);
}

// Edits and messages need not pair up: the key action case makes five edits and expects six
// messages, since the components put on BallPosition give two. Messages stand in the checker's
// order, so those two come first though their edit is the fourth. An edit that drops a list entry
// takes a comma with it, which keeps the JSON well formed.
const Breakage kBreakages[] = {
    {"AWinPanelShortOfAStarAndAnEmptyWinEffect",
     {{"scenes/Main.json", ", \"Canvas/GameWinPanel/Star3\"]", "]"},
      {"scenes/Main.json", "\"sprites\": [\"star_full\", \"coin_sparkle\", \"coin\", \"coin_sparkle\"]",
       "\"sprites\": []"}},
     {"scenes/Main.json: level outcome: 'WinEffect' WinCelebration needs sprites, origins and a count above 0",
      "scenes/Main.json: level outcome: 'GameManager' GameManager needs exactly three star objects (the win "
      "panel's stars, shown one by one)"}},
    // The look over the level stays skippable without a pull, and the zoom comes after the follow.
    {"ASkipAreaThatSkipsNothingAndAZoomBeforeItsFollow",
     {{"scenes/Main.json",
       "\"onPointerDown\": [{\"target\": \"LevelOverview\", \"component\": \"LevelOverview\", \"op\": \"Skip\"}]",
       "\"onPointerDown\": []"},
      // The follow moved after the zoom.
      {"scenes/Main.json", "{\"type\": \"CameraFollow\", \"Player\": null, \"followspeed\": 4.0},", ""},
      {"scenes/Main.json", "{\"type\": \"ScreenShake\", \"follow\": \"CameraController\"}",
       "{\"type\": \"ScreenShake\", \"follow\": \"CameraController\"}, "
       "{\"type\": \"CameraFollow\", \"Player\": null, \"followspeed\": 4.0}"}},
     {"scenes/Main.json: overview: 'CameraController' CameraZoom needs its CameraFollow, placed before it (the "
      "zoom draws on where the follow leaves the camera each frame)",
      "scenes/Main.json: overview: 'LevelOverview' LevelOverview needs a skipArea whose PointerEvents calls "
      "LevelOverview.Skip on a press, or the look's first touch starts a pull"}},
    {"ABallThatWouldFlyOffByItselfAndAPreviewThatHidesItself",
     {{"templates/balls/Ball2.json", "\"bodyType\": \"Kinematic\"", "\"bodyType\": \"Dynamic\""},
      {"scenes/Main.json", "\"dotsParent\": \"Trajectory/DotsParent\"", "\"dotsParent\": \"Trajectory\""}},
     {"scenes/Main.json: slingshot: 'Trajectory' Trajectory dotsParent must not be its own object or one of its "
      "parents",
      "templates/balls/Ball2.json: slingshot: 'Ball2' ProjectileController needs its ball to wait kinematic"}},
    {"AGameLevelWithoutAMenuButton",
     {Remove("levels/chrismas/60.json")},
     {"scenes/MainMenu.json: menu levels: the menu has 60 level buttons for Chrismas, the game scene's "
      "GameManager 59 levels"}},
    {"ALevelButtonOffThePageTheMenuReopens",
     {{"scenes/menu/managers.json", "\"levelsPerPage\": [20,", "\"levelsPerPage\": [25,"}},
     {"scenes/MainMenu.json: menu pages: 'MenuPages' MenuPages Jungle level button 20 is not on page 1, where "
      "the menu looks for it"},
     true},
    // Back and the app's life keep working; the game-over panel keeps its Back.
    {"EachMissingOrMisplacedKeyAction",
     {{"scenes/Main.json",
       "{\"type\": \"BackAction\", \"button\": \"Canvas/GameWinPanel/MenuButton\", \"priority\": 10},", ""},
      {"scenes/Main.json", "{\"type\": \"BackgroundAction\", \"button\": \"Canvas/PauseButton\"},", ""},
      {"scenes/Main.json",
       "\"onPointerCancel\": [{\"target\": \"GameManager\", \"component\": \"GameManager\", \"op\": "
       "\"CancelTouch\"}],",
       ""},
      {"scenes/Main.json", "{\"name\": \"BallPosition\", \"position\": [-7.0, -2.2]}",
       "{\"name\": \"BallPosition\", \"position\": [-7.0, -2.2], \"components\": [{\"type\": \"Button\"}, "
       "{\"type\": \"BackAction\", \"button\": \"BallPosition\"}, {\"type\": \"BackgroundAction\"}]}"},
      {"scenes/MainMenu.json",
       "{\"type\": \"BackAction\", \"onBack\": [{\"target\": \"MenuPages\", \"component\": \"MenuPages\", "
       "\"op\": \"Back\"}]},",
       ""}},
     {"scenes/Main.json: keys: 'BallPosition' BackAction: its button 'BallPosition' lies under no Canvas, so "
      "no press reaches it",
      "scenes/Main.json: keys: 'BallPosition' BackgroundAction has neither a button nor listeners",
      "scenes/Main.json: back key: 'Canvas/GameWinPanel' needs a BackAction pressing one of its buttons, so "
      "that Back leaves it",
      "scenes/Main.json: back key: the game scene needs a BackgroundAction pressing the pause button, so that "
      "a level in play waits paused while the app is away",
      "scenes/Main.json: back key: 'Canvas/TouchControl' PointerEvents needs onPointerCancel calling "
      "GameManager.CancelTouch, or an aim interrupted by the app leaving stays held",
      "scenes/MainMenu.json: menu back key: the menu needs a BackAction calling MenuPages.Back, so that Back "
      "goes home and then leaves"}},
};

// Makes each row a test of its own, such as
// Shipped/BrokenContent.IsReportedAsExpected/AGameLevelWithoutAMenuButton, so one case can be run
// alone with --gtest_filter.
INSTANTIATE_TEST_SUITE_P(Shipped, BrokenContent, ::testing::ValuesIn(kBreakages),
                         [](const ::testing::TestParamInfo<Breakage>& info) { return info.param.name; });

} // namespace
