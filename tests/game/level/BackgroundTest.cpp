// The app leaving the screen in a level and coming back: a level in play waits on its pause panel,
// silent and not drawn while away, and the player resumes it; an aim is called off, a flight frozen.
#include "ShippedGameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/slingshot/ProjectileController.h"
#include <functional>

using game_scene::Kind;
using game_scene::ShippedGameScene;

namespace
{
// Adds the trip away from the app to the shipped level; the tests differ in what is going on when
// it starts.
struct LevelAway : ShippedGameScene
{
    /// Leaves the screen for `frames` frames, checking that nothing is heard or drawn meanwhile and
    /// that the ball stands still, then comes back for a frame.
    void LeaveAndComeBack(int frames = 60)
    {
        e.EnterBackground();
        // One frame lets the leaving take effect, such as an aimed ball going back to the sling,
        // before the drawn count and the ball's position are taken as the baseline.
        Frame();
        uint64_t drawn = e.GetRender().FramesRendered();
        engine::Vec2 ball = BallBody().GetPosition();
        Frames(frames);
        EXPECT_TRUE(e.GetAudio().IsPaused());
        EXPECT_EQ(e.GetRender().FramesRendered(), drawn) << "nothing drawn while away";
        EXPECT_EQ(BallBody().GetPosition(), ball);
        e.EnterForeground();
        Frame();
        EXPECT_FALSE(e.GetAudio().IsPaused());
        // Exactly one more: the frame just run after the return, with none made up for the time
        // away.
        EXPECT_EQ(e.GetRender().FramesRendered(), drawn + 1) << "drawn again once back";
    }
    void ExpectWaitingOnThePausePanel()
    {
        // Half a second at 60 frames a second, in which a level that resumed by itself would be
        // noticed.
        Frames(30);
        EXPECT_TRUE(Shown("Canvas/PausePanel"));
        EXPECT_EQ(TimeScale(), 0.0f) << "the level does not go on by itself";
    }
};
} // namespace

TEST_F(LevelAway, WhileAimingTheAimIsCalledOffAndTheLevelWaitsPaused)
{
    engine::Vec2 rest = BallBody().GetPosition();
    Aim();
    // Makes sure the aim really moved the ball; otherwise finding it at rest later would prove
    // nothing.
    ASSERT_NE(BallBody().GetPosition(), rest);
    LeaveAndComeBack();
    ExpectWaitingOnThePausePanel();
    EXPECT_EQ(BallBody().GetPosition(), rest) << "back at rest in the sling";
    EXPECT_TRUE(BallBody().IsKinematic()) << "no shot";
    EXPECT_TRUE(Shown("SlingShot/Released"));
    EXPECT_FALSE(Shown("Trajectory/DotsParent"));

    Tap("Canvas/PausePanel/ResumeButton");
    // Leaves ample time for a shot left over from the interrupted aim to be fired and counted.
    Frames(300);
    EXPECT_EQ(Gm().ballCounter, 0) << "no ball used";
    EXPECT_TRUE(Shown("Canvas/TouchControl"));
    // Calling off an aim must not block the next one: this pull and release has to shoot as usual.
    Aim();
    Pointer(Kind::Release, game_scene::kPullTo);
    Frames(20);
    EXPECT_FALSE(BallBody().IsKinematic()) << "the next aim shoots";
    EXPECT_FALSE(Shown("Canvas/TouchControl"));
}

TEST_F(LevelAway, AFlightIsFrozenAndGoesOnOnceThePlayerResumes)
{
    Aim();
    Pointer(Kind::Release, game_scene::kPullTo);
    Frames(20);
    // Confirms that the ball has left the sling, where it is kinematic, so that a real flight is
    // interrupted.
    ASSERT_FALSE(BallBody().IsKinematic());
    LeaveAndComeBack();
    // Read after the return; LeaveAndComeBack() has already checked that the ball stood still
    // while away.
    engine::Vec2 frozen = BallBody().GetPosition();
    ExpectWaitingOnThePausePanel();
    EXPECT_EQ(BallBody().GetPosition(), frozen) << "paused, the flight stands still";

    Tap("Canvas/PausePanel/ResumeButton");
    Frames(5);
    EXPECT_NE(BallBody().GetPosition(), frozen) << "and goes on after the player resumes";
}

TEST_F(LevelAway, ALevelNotInPlayIsLeftAsItIs)
{
    struct Case
    {
        const char* what;
        const char* panel;
        std::function<void(ShippedGameScene&)> arrange;
    };
    const Case cases[] = {
        {"the win panel", "Canvas/GameWinPanel", [](ShippedGameScene& t) { t.Find("Canvas/GameWinPanel")->SetActive(true); }},
        {"the game-over panel", "Canvas/GameOverPanel", [](ShippedGameScene& t) { t.Find("Canvas/GameOverPanel")->SetActive(true); }},
        {"already paused", "Canvas/PausePanel", [](ShippedGameScene& t) { t.Tap("Canvas/PauseButton"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Open();
        c.arrange(*this);
        // Taken after the arranging and before leaving, so the final check compares with the state
        // the player left.
        float scale = TimeScale();
        LeaveAndComeBack();
        Frames(10);
        EXPECT_TRUE(Shown(c.panel));
        // Both sides are truth values: the pause panel may show only in the case that began with
        // it. The std::string makes this compare the text rather than two pointers.
        EXPECT_EQ(Shown("Canvas/PausePanel"), std::string(c.panel) == "Canvas/PausePanel")
            << "no pause panel beside a win or game-over panel";
        EXPECT_EQ(TimeScale(), scale);
    }
}
