/*
 * Checks when the tutorial hand appears and what keeps it away, counting time in frames of 1/60 s.
 * A test saves a level number, loads the scene, then runs to chosen frame numbers and looks at the
 * hand there. The first level shows it at once; the others wait three seconds of game time, which
 * a touch cancels and a frozen clock holds.
 */
#include "../GameFixture.h"
#include "game/level/TutorialManager.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "engine/runtime/ContentInstall.h"
#include <gtest/gtest.h>

namespace
{

/// The shipped game scene, run in-process frame by frame.
struct TutorialScene : game_test::GameFixture
{
    engine::ContentLibrary content{TOPPLE_SOURCE_DIR "/content"};
    int frame = 0;

    TutorialScene()
    {
        engine::InstallContent(content, e);
    }

    void Load(int level)
    {
        e.GetPrefs().SetInt("Level", level);
        e.LoadScene("Main");
    }
    /// Runs frames up to and including frame `last` (1/60 s each).
    void RunTo(int last)
    {
        // The target is a total, not a number of frames to add; a target already reached runs
        // nothing.
        for (; frame < last; ++frame)
            e.RunFrame(1.0f / 60.0f);
    }
    bool HandShown() { return e.GetScene().Find("Canvas/TutorialHand")->IsActiveInHierarchy(); }
    // Takes two frames, one for the press and one for the release, and so moves the frame counter
    // on by two.
    void Touch()
    {
        e.GetInput().PressPath(e.GetScene(), "Canvas/TouchControl");
        RunTo(frame + 1);
        e.GetInput().ReleasePath(e.GetScene(), "Canvas/TouchControl");
        RunTo(frame + 1);
    }
};

} // namespace

TEST_F(TutorialScene, FirstLevelShowsTheHandAtOnceUntilTheFirstTouch)
{
    Load(0);
    RunTo(1);
    EXPECT_TRUE(HandShown());
    RunTo(120);
    EXPECT_TRUE(HandShown());
    Touch();
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(game::TutorialManager::touched);
}

TEST_F(TutorialScene, OtherLevelsShowTheHandAfterThreeSecondsUnlessTouched)
{
    struct Case
    {
        int touchAtFrame; // 0: no touch
        bool shownAtFourSeconds;
    };
    for (Case c : {Case{0, true}, Case{60, false}})
    {
        SCOPED_TRACE(c.touchAtFrame);
        Load(2);
        // The counter still holds the last case's 240, which would make every RunTo below do
        // nothing.
        frame = 0;
        if (c.touchAtFrame)
        {
            RunTo(c.touchAtFrame);
            Touch();
        }
        // 175 / 60 is about 2.92 s.
        RunTo(175); // just short of 3 s
        EXPECT_FALSE(HandShown());
        RunTo(240);
        EXPECT_EQ(HandShown(), c.shownAtFourSeconds);
    }
}

TEST_F(TutorialScene, AFrozenGameHoldsTheWait)
{
    Load(2);
    RunTo(1);
    e.GetClock().SetTimeScale(0.0f); // as the multi-ball panel does before the first frame
    RunTo(400);
    EXPECT_FALSE(HandShown());
    e.GetClock().SetTimeScale(1.0f);
    // One frame ran before the freeze, so 176 unfrozen frames have passed, about 2.93 s. At 400 +
    // 190 it is 191, about 3.18 s.
    RunTo(400 + 175);
    EXPECT_FALSE(HandShown());
    RunTo(400 + 190);
    EXPECT_TRUE(HandShown());
}
