/*
 * Checks the aiming preview without a sling or a ball. Each test calls Start, which stores the
 * upgrade level, loads a scene holding just the preview and its dots' parent, and hands back the
 * component; the test then looks at the number, size or position of the dots.
 */
#include "../GameFixture.h"
#include "game/slingshot/Trajectory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include <gtest/gtest.h>

using game::Trajectory;

namespace
{

/// The preview alone: dots are plain objects cloned from the template "Dot".
struct Preview : game_test::GameFixture
{
    Preview()
    {
        e.SetTemplateBuilder([](engine::Scene& s, const std::string& name) { return s.CreateObject(name); });
        e.SetSceneBuilder(
            [](engine::Scene& s, const std::string&)
            {
                engine::SceneObject* o = s.CreateObject("Trajectory");
                auto* t = o->AddComponent<Trajectory>("Trajectory");
                t->dotsParent = s.CreateObject("DotsParent", o);
                t->dotPrefab = {"Dot"};
                t->dotSpacing = 0.1f;
                t->maxDotScale = 1.0f;
                t->minDotScale = 0.45f;
                engine::Scene::Activate({o});
                return true;
            });
    }
    Trajectory* Start(int upgrades)
    {
        // Stored before the load, because the dots are made while the scene starts up. Each call
        // builds a new scene, so a pointer from an earlier call must not be used afterwards.
        e.GetPrefs().SetInt("SlingShot", upgrades);
        e.LoadScene("Main");
        e.RunFrame(1.0f / 60.0f);
        return e.GetScene().Find("Trajectory")->GetComponent<Trajectory>();
    }
};

} // namespace

TEST_F(Preview, TheUpgradeAddsADotToTheSeven)
{
    // Each upgrade level adds one dot: 7 + 0 = 7 and 7 + 5 = 12.
    for (auto [upgrades, dots] : {std::pair{0, 7}, {5, 12}})
    {
        Trajectory* t = Start(upgrades);
        EXPECT_EQ(t->dotsNumber, dots);
        EXPECT_EQ(e.GetScene().Find("Trajectory/DotsParent")->transform.GetChildCount(),
                  static_cast<size_t>(dots));
        EXPECT_FALSE(t->dotsParent->IsActiveSelf()) << "the preview starts hidden";
    }
}

TEST_F(Preview, TheDotsShrinkLinearlyAndStopOneStepPastTheMinimum)
{
    Trajectory* t = Start(3); // 10 dots
    // With ten dots each is 0.1 smaller than the last. The sixth, at 0.5, is still above the
    // minimum of 0.45, so one more step is taken to 0.4, and the remaining dots keep that size.
    const float want[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.4f, 0.4f, 0.4f};
    ASSERT_EQ(t->dotList.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
    {
        engine::Vec3 s = t->dotList[i]->transform.localScale;
        EXPECT_NEAR(s.x, want[i], 1e-5f) << "dot " << i;
        EXPECT_EQ(s.x, s.y) << "dot " << i;
    }
}

TEST_F(Preview, WithNoForceTheDotsFallStraightBelowTheBallByTheGravitysLength)
{
    // The drop follows the gravity's length, whatever its direction.
    for (engine::Vec2 gravity : {engine::Vec2{0.0f, -9.81f}, engine::Vec2{3.0f, -4.0f}})
    {
        Trajectory* t = Start(0);
        // Set after the load and before updateDots, so the dots must be placed with the gravity in
        // force at the call.
        e.GetPhysics().SetGravity(gravity);
        t->updateDots({2.0f, 1.0f, 0.0f}, {0.0f, 0.0f});
        // (3, -4) has length 5, so the dots drop as if gravity were 5 straight down, and its
        // sideways part must leave x at 2.
        float g = gravity.Length();
        std::vector<engine::Vec2> dots = t->DotPositions();
        ASSERT_EQ(dots.size(), 7u);
        for (size_t i = 0; i < dots.size(); ++i)
        {
            // The first dot is one spacing ahead of the start, not on it: times run from 0.1 to
            // 0.7 s. At length 5 the last dot lies at 1 - 5 * 0.49 / 2 = -0.225.
            float time = 0.1f * static_cast<float>(i + 1);
            EXPECT_FLOAT_EQ(dots[i].x, 2.0f) << "dot " << i;
            EXPECT_NEAR(dots[i].y, 1.0f - g * time * time / 2.0f, 1e-5f) << "dot " << i;
        }
    }
}
