/*
 * Plays through the turns of a level: a shot, the wait, the change to the next ball, and the loss
 * after the last one. The constructor builds the scene, loads it and runs a frame, so a test
 * begins with ball 0 in play. From there time moves through Frames, in steps of a sixtieth of a
 * second, and waits are therefore counted in frames. The released, reset-camera and game-over
 * flags are static and shared between tests, so they are cleared before they are relied on.
 */
#include "../GameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/slingshot/ProjectileController.h"
#include <gtest/gtest.h>

using game::GameManager;
using game::ProjectileController;

namespace
{

/// A level with six plain balls (level index 0 of the main chapter), their icons and the touch control.
struct Turns : game_test::GameFixture
{
    Turns()
    {
        // Static flags may still hold an earlier test's values, and a released flag left on would
        // start a turn change in the first frame.
        ProjectileController::isReleased = false;
        GameManager::resetCamera = false;
        e.SetTemplateBuilder([](engine::Scene& s, const std::string& name) { return s.CreateObject(name); });
        e.SetSceneBuilder(
            [](engine::Scene& s, const std::string&)
            {
                std::vector<engine::SceneObject*> built;
                // emplace_back returns the new element, and the lambda returns a copy of that
                // pointer, so later growth of `built` does not matter.
                auto make = [&](const std::string& name) { return built.emplace_back(s.CreateObject(name)); };
                engine::SceneObject* follow = make("CameraController");
                follow->AddComponent<game::CameraFollow>("CameraFollow");
                engine::SceneObject* gmObject = make("GameManager");
                auto* gm = gmObject->AddComponent<GameManager>("GameManager");
                // One object in each list makes index 0 valid in whichever chapter is chosen.
                for (auto* list : {&gm->levels, &gm->Breakablelevels, &gm->Chrismaslevels})
                    list->push_back(make("Level"));
                gm->ball = {{"Ball"}};
                gm->ballUi = {""};
                gm->balls.resize(7);
                for (int i = 0; i < 7; ++i)
                {
                    engine::SceneObject* icon = make("Icon" + std::to_string(i));
                    icon->SetActiveFlagNoHooks(false);
                    gm->ballsUi.push_back(icon);
                }
                gm->ballPosition = make("BallPosition");
                gm->touchButtton = make("TouchControl");
                gm->cameraFollowScript = follow->GetComponent<game::CameraFollow>();
                engine::Scene::Activate(built);
                return true;
            });
        e.LoadScene("Main");
        Frames(1);
    }
    GameManager* Gm() { return e.GetScene().Find("GameManager")->GetComponent<GameManager>(); }
    engine::SceneObject* Touch() { return e.GetScene().Find("TouchControl"); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            e.RunFrame(1.0f / 60.0f);
    }
};

} // namespace

TEST_F(Turns, AShotHidesTheTouchControlAndTheNextBallComesFourSecondsLater)
{
    GameManager* gm = Gm();
    ASSERT_EQ(gm->howManyBallsAreGiven, 6);
    engine::SceneObject* first = gm->balls[0].Get();
    engine::SceneObject* second = gm->balls[1].Get();
    ASSERT_TRUE(first->IsActiveSelf());
    ASSERT_FALSE(second->IsActiveSelf());

    // Stands in for a real shot: the manager sees just this flag.
    ProjectileController::isReleased = true;
    Frames(1);
    EXPECT_FALSE(ProjectileController::isReleased) << "the shot's flag is consumed";
    EXPECT_FALSE(Touch()->IsActiveSelf());

    // The two waits bracket the four seconds. With the frame above, 235 frames make about 3.92 s,
    // and the next 12 bring it to 247, about 4.12 s.
    Frames(234); // 3.9 s
    EXPECT_TRUE(first->IsActiveSelf());
    EXPECT_EQ(gm->ballCounter, 0);
    Frames(12); // 4.1 s
    EXPECT_FALSE(first->IsActiveSelf()) << "the ball shot leaves play";
    EXPECT_TRUE(second->IsActiveSelf());
    EXPECT_EQ(gm->ballCounter, 1);
    EXPECT_FALSE(gm->ballsUi[1]->IsActiveSelf()) << "its icon goes";
    EXPECT_TRUE(gm->ballsUi[2]->IsActiveSelf());
    EXPECT_EQ(gm->cameraFollowScript->Player.Get(), second);
    EXPECT_TRUE(GameManager::resetCamera);
    EXPECT_TRUE(Touch()->IsActiveSelf());
}

TEST_F(Turns, AfterTheLastBallTheLossComesAtOnceOrTwoSecondsLaterFromLevel85)
{
    // Both passes use the same scene. Level is saved after loading and no reload follows, so the
    // delay depends on the value saved when the turn ends.
    for (auto [mainLevel, delayed] : {std::pair{84, false}, {85, true}})
    {
        GameManager* gm = Gm();
        // The first pass leaves the flag on, which would hide the delay in the second.
        GameManager::isGameOver = false;
        e.GetPrefs().SetInt("Level", mainLevel);
        // Points at the last ball, index 5 of six, so ReNew finds none to follow it.
        gm->ballCounter = gm->howManyBallsAreGiven - 1;
        gm->ReNew();
        EXPECT_FALSE(gm->balls[static_cast<size_t>(gm->howManyBallsAreGiven - 1)]->IsActiveSelf());
        EXPECT_EQ(GameManager::isGameOver, !delayed) << "Level " << mainLevel;
        EXPECT_TRUE(Touch()->IsActiveSelf());
        // The frame that first shows the loss (the frame step may consume it in the next one).
        int seen = GameManager::isGameOver ? 0 : -1;
        // Allows 150 frames, 2.5 s, so a loss that does not come fails the check below instead of
        // looping on.
        for (int frame = 1; frame <= 150 && seen < 0; ++frame)
        {
            Frames(1);
            if (GameManager::isGameOver)
                seen = frame;
        }
        // Two seconds are 120 frames, and the tolerance of one and a half frames accepts 119 to
        // 121. Without the delay the flag is set inside ReNew itself, hence 0.
        if (delayed)
            EXPECT_NEAR(seen / 60.0f, 2.0f, 1.5f / 60.0f);
        else
            EXPECT_EQ(seen, 0);
    }
}
