// The swaying ball: 2 s of pushes along its right-hand axis, 2 s back, in turn; never pushed on
// main level 86; TNT and red buttons react to it as to a shot ball.
#include "../GameFixture.h"
#include "game/slingshot/BallVelocity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/targets/PlayerManager.h"
#include <gtest/gtest.h>

using game::BallVelocity;
using game::PlayerManager;

namespace
{

/// A floating body turned 90 degrees (its right-hand axis points up) with a BallVelocity.
struct Sway : game_test::GameFixture
{
    Sway()
    {
        // Both flags are static and outlive a test, so they are cleared here and again in the
        // destructor; the second test counts on the TNT flag being false when it starts.
        PlayerManager::isTntTriggered = PlayerManager::isRedButtonHitted = false;
        e.SetSceneBuilder(
            [](engine::Scene& s, const std::string&)
            {
                engine::SceneObject* o = s.CreateObject("Sway");
                // At 90 degrees the ball's own right is world up, so a push along its own axis
                // shows in y, while a push along world x would fail the check that x stays 0.
                o->transform.localRotation = 90.0f;
                auto* body = o->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
                // Without gravity the vertical velocity comes from the pushes alone.
                body->gravityScale = 0.0f;
                o->AddComponent<BallVelocity>("BallVelocity")->value = 0.02f;
                engine::Scene::Activate({o});
                return true;
            });
    }
    ~Sway() override { PlayerManager::isTntTriggered = PlayerManager::isRedButtonHitted = false; }
    engine::SceneObject* Ball() { return e.GetScene().Find("Sway"); }
    engine::Vec2 VelocityAfter(float seconds)
    {
        // Adding 0.5 before the cast rounds to the nearest whole step, so 2 s / 0.02 s gives 100
        // frames even if the float quotient falls just short of 100. The scene is not reloaded, so
        // repeated calls carry on from the velocity the last one left.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            e.RunFrame(0.02f);
        return Ball()->GetComponent<engine::Rigidbody2D>()->GetVelocity();
    }
};

} // namespace

TEST_F(Sway, PushedTwoSecondsEachWayInTurnExceptOnMainLevel86)
{
    for (int level : {0, 86})
    {
        e.GetPrefs().SetInt("Level", level);
        e.LoadScene("Main");
        bool pushed = level != 86;
        // 0.02 units/s per step of 0.02 s: 1 unit/s gained per second of pushing.
        engine::Vec2 v = VelocityAfter(2.0f);
        EXPECT_NEAR(v.x, 0.0f, 1e-4f);
        // 100 pushes of 0.02 add up to 2.0. The tolerance of 0.1 is worth five pushes, so a turn
        // that comes a step early or late still passes.
        EXPECT_NEAR(v.y, pushed ? 2.0f : 0.0f, 0.1f) << "up, along its right-hand axis; level " << level;
        EXPECT_NEAR(VelocityAfter(2.0f).y, 0.0f, 0.1f) << "pushed back as long; level " << level;
        EXPECT_NEAR(VelocityAfter(2.0f).y, pushed ? 2.0f : 0.0f, 0.1f) << "and again; level " << level;
    }
}

TEST_F(Sway, TntSwitchesItOffAndRedButtonsArePressed)
{
    e.LoadScene("Main");
    e.RunFrame(0.02f);
    engine::SceneObject* button = e.GetScene().CreateObject("Button");
    button->tag = "RedButton";
    engine::SceneObject* tnt = e.GetScene().CreateObject("Tnt");
    tnt->tag = "Tnt";
    auto* sway = Ball()->GetComponent<BallVelocity>();

    engine::Collision2D hit;
    hit.gameObject = button;
    // The contact is handed over directly, without a collision in the physics world, so the object
    // it names is what decides the reaction. The button goes first because the TNT contact
    // switches the ball off.
    sway->OnContactBegin(hit);
    EXPECT_TRUE(PlayerManager::isRedButtonHitted);
    EXPECT_TRUE(Ball()->IsActiveSelf());
    EXPECT_FALSE(PlayerManager::isTntTriggered);

    hit.gameObject = tnt;
    sway->OnContactBegin(hit);
    EXPECT_TRUE(PlayerManager::isTntTriggered);
    // The ball is looked up again after being switched off, so this also needs Find to return
    // inactive objects.
    EXPECT_FALSE(Ball()->IsActiveSelf());
}
