/*
 * Plays the shipped game scene through a pause and a resume using taps alone. Each tap is queued
 * as input at a logical screen point and takes effect in the frame run after it. The clock's time
 * scale, the panel's visibility and the static touched flag then show which control got the tap.
 */
#include "../GameFixture.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "game/GameTypes.h"
#include "game/level/TutorialManager.h"
#include "engine/runtime/ContentInstall.h"
#include <gtest/gtest.h>

namespace
{

using Kind = engine::InputSystem::Kind;

/// The shipped game scene on its first level, run in-process.
struct PauseScene : game_test::GameFixture
{
    // Initialised before the constructor body, so the content is in use when the body loads the
    // scene.
    engine::ContentLibrary& content = UseContent(TOPPLE_SOURCE_DIR "/content");

    PauseScene()
    {
        e.LoadScene("Main");
        Frame();
    }
    void Frame() { e.RunFrame(1.0f / 60.0f); }
    /// A player's tap at a point of the logical screen.
    void Tap(engine::Vec2 at)
    {
        // Press and release are both queued before the frame, so one frame handles the whole tap.
        e.GetInput().Queue({Kind::Press, at});
        e.GetInput().Queue({Kind::Release, at});
        Frame();
    }
    engine::Vec2 ScreenCentreOf(const std::string& path)
    {
        return e.GetScene().Find(path)->GetComponent<engine::Widget>()->GetScreenCenter();
    }
    bool Shown(const std::string& path) { return e.GetScene().Find(path)->IsActiveInHierarchy(); }
};

} // namespace

TEST_F(PauseScene, PauseButtonFreezesAndResumeButtonLetsGo)
{
    Tap(ScreenCentreOf("Canvas/PauseButton"));
    EXPECT_EQ(e.GetClock().TimeScale(), 0.0f);
    EXPECT_TRUE(Shown("Canvas/PausePanel"));
    EXPECT_FALSE(game::TutorialManager::touched) << "the pause button lies over the touch control";

    Tap({200.0f, 600.0f}); // on the dimmed screen beside the panel
    EXPECT_FALSE(game::TutorialManager::touched) << "the paused screen keeps touches from the sling";

    Tap(ScreenCentreOf("Canvas/PausePanel/ResumeButton"));
    EXPECT_EQ(e.GetClock().TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("Canvas/PausePanel"));

    // The same point as the tap tried during the pause, so only the closed panel can explain the
    // different result.
    Tap({200.0f, 600.0f});
    EXPECT_TRUE(game::TutorialManager::touched) << "the touch control answers again";
}
