#include "../GameFixture.h"
#include "game/level/ScreenShake.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/level/CameraFollow.h"
#include "game/targets/PlayerManager.h"
#include <gtest/gtest.h>

using game::ScreenShake;

namespace
{

/// The shake and a flying ball (no gravity) as the ball in play, nothing else.
struct ShakeScene : game_test::GameFixture
{
    ScreenShake* shake = nullptr;
    engine::Rigidbody2D* ball = nullptr;

    ShakeScene()
    {
        game::PlayerManager::isTntTriggered = false;
        e.SetSceneBuilder(
            [this](engine::Scene& s, const std::string&)
            {
                engine::SceneObject* controller = s.CreateObject("CameraController");
                auto* follow = controller->AddComponent<game::CameraFollow>("CameraFollow");
                shake = controller->AddComponent<ScreenShake>("ScreenShake");
                shake->follow = follow;
                engine::SceneObject* b = s.CreateObject("Ball");
                ball = b->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
                ball->gravityScale = 0.0f;
                follow->Player = b;
                engine::Scene::Activate({controller, b});
                return true;
            });
        e.LoadScene("Main");
    }
    ~ShakeScene() override { game::PlayerManager::isTntTriggered = false; }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            e.RunFrame(1.0f / 60.0f);
    }
    float Strength() { return shake->Offset().Length(); }
};

} // namespace

TEST_F(ShakeScene, AShakeIsSmallShortAndFades)
{
    Frames(2);
    EXPECT_EQ(Strength(), 0.0f);
    shake->Shake(0.2f, 0.4f, "test");
    float peak = 0.0f;
    for (int i = 0; i < 12; ++i)
    {
        Frames(1);
        peak = std::max(peak, Strength());
    }
    EXPECT_GT(peak, 0.02f);
    EXPECT_LE(peak, 0.2f);
    // A weaker shake does not cut a stronger one short; a paused game stands still.
    shake->Shake(0.01f, 5.0f, "test");
    e.GetClock().SetTimeScale(0.0f);
    Frames(1);
    EXPECT_EQ(Strength(), 0.0f);
    e.GetClock().SetTimeScale(1.0f);
    Frames(20); // 0.4 s from the start, the pause not counted
    EXPECT_EQ(Strength(), 0.0f);
}

TEST_F(ShakeScene, ATntBlastAndAHeavyHitShakeAGentleKnockDoesNot)
{
    struct Case
    {
        const char* what;
        engine::Vec2 from, to; ///< the flying ball's velocity over one physics step
        bool tnt;
        bool shakes;
    };
    const Case cases[] = {
        {"a steady flight", {12, 3}, {12, 3}, false, false},
        {"a knock on a bottle", {12, 3}, {9, 2}, false, false},
        {"a slam into wood", {12, 3}, {-2, 1}, false, true},
        {"a TNT's blast", {0, 0}, {0, 0}, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Back in the sling (kinematic: no flight to watch) while the last shake ends, then thrown.
        ball->SetBodyType(engine::Rigidbody2D::BodyType::Kinematic);
        Frames(40);
        ball->SetBodyType(engine::Rigidbody2D::BodyType::Dynamic);
        ball->SetVelocity(c.from);
        Frames(2);
        ASSERT_EQ(Strength(), 0.0f);
        ball->SetVelocity(c.to);
        game::PlayerManager::isTntTriggered = c.tnt;
        Frames(2);
        game::PlayerManager::isTntTriggered = false;
        EXPECT_EQ(Strength() > 0.0f, c.shakes);
    }
}
