/*
 * Checks how the level camera trails the ball and returns to its start. While the ball is inside a
 * window of x positions, the camera closes part of the gap to ball x + 8 in each frame; when
 * GameManager::resetCamera is set, it glides home and the flag is cleared on arrival. A loss stops
 * both for the rest of the scene. The tests place camera and ball by hand, run fixed frames and
 * compare positions, so the scene holds only those two objects and the follower.
 */
#include "../GameFixture.h"
#include "game/level/CameraFollow.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/level/GameManager.h"
#include <gtest/gtest.h>

using game::CameraFollow;
using game::GameManager;

namespace
{

// Fixed step, so the distance moved in one frame can be worked out exactly in the checks.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kSpeed = 4.0f;
const engine::Vec3 kStart{1.0f, 0.5f, -10.0f};

/// A camera at kStart, the follower and a ball, nothing else.
struct CameraScene : game_test::GameFixture
{
    // Filled in by the scene builder and owned by the scene, so they hold only while that scene is
    // loaded.
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* ball = nullptr;
    CameraFollow* follow = nullptr;

    CameraScene()
    {
        // These flags are static and outlive a test, so they are cleared here and again in the
        // destructor.
        GameManager::isGameOver = false;
        GameManager::resetCamera = false;
        e.SetSceneBuilder(
            [this](engine::Scene& s, const std::string&)
            {
                camera = s.CreateObject("Main Camera");
                camera->transform.localPosition = kStart;
                camera->AddComponent<engine::Camera>("Camera");
                engine::SceneObject* controller = s.CreateObject("CameraController");
                follow = controller->AddComponent<CameraFollow>("CameraFollow");
                follow->followspeed = kSpeed;
                ball = s.CreateObject("Ball0");
                follow->Player = ball;
                // Activated together and last, once the follower has its speed and its ball.
                engine::Scene::Activate({camera, controller, ball});
                return true;
            });
        e.LoadScene("Main");
    }
    ~CameraScene() override
    {
        GameManager::isGameOver = false;
        GameManager::resetCamera = false;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            e.RunFrame(kDt);
    }
    void BallAt(float x) { ball->transform.localPosition = {x, -2.2f, 0.0f}; }
    engine::Vec3 Cam() { return camera->transform.GetPosition(); }
};

} // namespace

TEST_F(CameraScene, FollowsOnlyInsideTheWindow)
{
    struct Case
    {
        float ballX;
        bool follows;
    };
    for (Case c :
         {Case{2.0f, true}, Case{2.5f, false}, Case{-8.0f, true}, Case{-8.5f, false}, Case{0.0f, true}})
    {
        SCOPED_TRACE(c.ballX);
        // Puts the camera back, since a case that follows has moved it.
        camera->transform.SetPosition(kStart);
        BallAt(c.ballX);
        Frames(1);
        // For a ball at 2 the goal is x = 10, so the camera moves (10 - 1) / 60 * 4 = 0.6 and ends
        // at 1.6. Outside the window it stays at 1.
        float expected = c.follows ? kStart.x + (c.ballX + 8.0f - kStart.x) * kDt * kSpeed : kStart.x;
        EXPECT_NEAR(Cam().x, expected, 1e-5f) << "heads for ball x + 8 at the follow rate";
        EXPECT_EQ(Cam().y, kStart.y);
        EXPECT_EQ(Cam().z, kStart.z);
    }
}

TEST_F(CameraScene, TimeScaleZeroHoldsTheCamera)
{
    Frames(1);
    // Both movements have work to do from here: the ball calls for x = 8 and the glide for x = 1.
    camera->transform.SetPosition({6.0f, 0.5f, -10.0f});
    BallAt(0.0f);
    GameManager::resetCamera = true;
    e.GetClock().SetTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(Cam().x, 6.0f) << "neither the follow nor the glide moves";
    EXPECT_TRUE(GameManager::resetCamera);
}

TEST_F(CameraScene, ALossFreezesTheCameraForGood)
{
    BallAt(0.0f);
    Frames(1);
    GameManager::isGameOver = true;
    Frames(1);
    EXPECT_EQ(follow->End, 0);
    engine::Vec3 frozen = Cam();
    // Clearing the loss and asking for a glide shows that the freeze rests on the follower's own
    // End, not on isGameOver.
    GameManager::isGameOver = false;
    GameManager::resetCamera = true;
    Frames(60);
    EXPECT_EQ(Cam(), frozen) << "no follow and no glide after the loss";
    EXPECT_TRUE(GameManager::resetCamera);
}

TEST_F(CameraScene, GlideBackEndsAtTheStartAndClearsTheFlag)
{
    // This frame runs before the camera is moved away, so the place to return to is still kStart.
    Frames(1);
    camera->transform.SetPosition({7.0f, 0.5f, -10.0f});
    BallAt(20.0f); // outside the window: only the glide acts
    GameManager::resetCamera = true;
    Frames(1);
    // One frame covers a sixth of the gap: from 7 towards 1 that is one unit, giving 6.
    EXPECT_NEAR(Cam().x, 7.0f + (kStart.x - 7.0f) * kDt * 10.0f, 1e-5f) << "rate 10 per second";
    // Each frame leaves five sixths of the gap, so the camera nears the start without landing on
    // it; the flag clears once the squared distance falls below kAtStart.
    Frames(300);
    EXPECT_FALSE(GameManager::resetCamera);
    engine::Vec3 d = Cam() - kStart;
    EXPECT_LT(d.x * d.x + d.y * d.y + d.z * d.z, CameraFollow::kAtStart);
}

TEST_F(CameraScene, AFlagLeftFromAnEarlierSceneClearsAtOnceAtTheStart)
{
    GameManager::resetCamera = true;
    // Outside the window, so the follow cannot shift the camera and its position can be compared
    // exactly.
    BallAt(20.0f);
    Frames(1);
    EXPECT_FALSE(GameManager::resetCamera);
    EXPECT_EQ(Cam(), kStart);
}
