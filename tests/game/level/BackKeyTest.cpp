// The Back key in a level does what a phone player expects of it.
#include "ShippedGameScene.h"
#include <functional>

using game_scene::ShippedGameScene;

// Each case sets up one situation, presses Back once and checks where that single press leads.
TEST_F(ShippedGameScene, BackInALevelPausesResumesOrLeavesForTheMenu)
{
    struct Case
    {
        const char* what;
        std::function<void(ShippedGameScene&)> arrange;
        std::function<void(ShippedGameScene&)> check;
    };
    // Builds an arrange step; the inner lambda copies the pointer, which stays valid because the
    // paths are string literals.
    auto show = [](const char* path) { return [path](ShippedGameScene& t) { t.Find(path)->SetActive(true); }; };
    auto inMenu = [](ShippedGameScene& t) { EXPECT_EQ(t.e.GetScene().GetName(), "MainMenu"); };
    const Case cases[] = {
        {"in play: the pause panel", [](ShippedGameScene&) {},
         [](ShippedGameScene& t)
         {
             EXPECT_TRUE(t.Shown("Canvas/PausePanel"));
             EXPECT_EQ(t.TimeScale(), 0.0f);
         }},
        {"on the pause panel: play on", [](ShippedGameScene& t) { t.Tap("Canvas/PauseButton"); },
         [](ShippedGameScene& t)
         {
             EXPECT_FALSE(t.Shown("Canvas/PausePanel"));
             EXPECT_EQ(t.TimeScale(), 1.0f);
         }},
        {"on the win panel: the menu", show("Canvas/GameWinPanel"), inMenu},
        {"on the game-over panel: the menu", show("Canvas/GameOverPanel"), inMenu},
        {"the rating panel over the win panel: later",
         [show](ShippedGameScene& t) { show("Canvas/GameWinPanel")(t), show("Canvas/RateUsPanel")(t); },
         [](ShippedGameScene& t)
         {
             // One press takes off just the upper panel; the win panel and the level scene stay.
             EXPECT_FALSE(t.Shown("Canvas/RateUsPanel"));
             EXPECT_TRUE(t.Shown("Canvas/GameWinPanel"));
             EXPECT_EQ(t.e.GetScene().GetName(), "Main");
         }},
        {"the multi-ball panel: play", show("Canvas/MultiBallCanvas"),
         [](ShippedGameScene& t)
         {
             EXPECT_FALSE(t.Shown("Canvas/MultiBallCanvas"));
             // The press is used up by closing the panel and must not open the pause panel as
             // well.
             EXPECT_FALSE(t.Shown("Canvas/PausePanel"));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Opens the level anew, so a panel shown by one case does not reach the next.
        Open();
        c.arrange(*this);
        Back();
        Frame(); // a scene asked for loads at the end of the frame
        c.check(*this);
    }
}

TEST_F(ShippedGameScene, BackWhileAimingPausesWithoutAShot)
{
    Aim();
    Back();
    EXPECT_TRUE(Shown("Canvas/PausePanel"));
    // The pointer is still held when Back arrives, so its release comes after the pause and must
    // not fire the ball.
    Pointer(game_scene::Kind::Release, game_scene::kPullTo); // over the pause panel
    Tap("Canvas/PausePanel/ResumeButton");
    // Gives a shot held back by the pause time to show itself after the game resumes.
    Frames(30);
    EXPECT_TRUE(BallBody().IsKinematic()) << "no shot";
    EXPECT_TRUE(Shown("Canvas/TouchControl"));
}
