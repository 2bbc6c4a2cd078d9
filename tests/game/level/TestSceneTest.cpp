/*
 * Runs the sandbox scene headless to check which level it picks and how far its spring-ball flies.
 * The level test writes a saved level, loads the scene and compares the loader, the level text and
 * the log. The flight test drags the ball with pointer input given in world coordinates and steps
 * frames until it comes down. Content is installed once by the fixture, but each test loads the
 * scene itself, since the saved level has to be in place first.
 */
#include "../GameFixture.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/level/TestLevelLoader.h"
#include "game/progress/PlayerPrefManager.h"
#include "engine/runtime/ContentInstall.h"
#include <gtest/gtest.h>

using engine::Vec2;

namespace
{

/// The shipped sandbox scene "Test", in-process and headless.
struct Sandbox : game_test::GameFixture
{
    engine::ContentLibrary content{TOPPLE_SOURCE_DIR "/content"};

    Sandbox()
    {
        engine::InstallContent(content, e);
    }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            e.RunFrame(1.0f / 60.0f);
    }
    // Looked up afresh on each call, so it still finds the right ball after a reload.
    engine::Rigidbody2D& Ball()
    {
        return *e.GetScene().Find("SpringBall")->GetComponent<engine::Rigidbody2D>();
    }
    // Input takes screen points, so the world point goes through the main camera. The event is
    // only queued; a frame must run before it counts.
    void Pointer(engine::InputSystem::Kind kind, Vec2 world)
    {
        e.GetInput().Queue({kind, engine::Camera::Main(e.GetScene())->WorldToScreen({world.x, world.y, 0.0f})});
    }
    /// Pulls the spring-ball to `to`, lets go and returns the x at which it comes down to the ground.
    float LandingX(Vec2 to)
    {
        Pointer(engine::InputSystem::Kind::Press, Ball().GetPosition());
        Run(1);
        Pointer(engine::InputSystem::Kind::Move, to);
        Run(1);
        Pointer(engine::InputSystem::Kind::Release, to);
        // Gives up after 600 frames, about 10 s. A ball still above y = -4.1 by then yields the x
        // it has reached, not a landing point.
        for (int i = 0; i < 600 && Ball().GetPosition().y > -4.1f; ++i)
            Run(1);
        return Ball().GetPosition().x;
    }
};

} // namespace

TEST_F(Sandbox, PlaysTheSavedMainLevelClampedIntoTheList)
{
    struct Case
    {
        int saved, played;
        bool logged;
    } cases[] = {{0, 0, false}, {2, 2, false}, {150, 119, true}, {-3, 0, true}}; // 120 main levels
    // A saved 150 is played as index 119, the last of 120, and shown as "Lvl : 120"; -3 is played
    // as 0.
    for (const Case& c : cases)
    {
        SCOPED_TRACE("saved level " + std::to_string(c.saved));
        game::PlayerPrefManager::SetLevel(c.saved);
        // Emptied before each load, so the count below covers this load alone: one line if the
        // level was clamped, otherwise none.
        log.clear();
        e.LoadScene("Test");
        auto* loader = e.GetScene().Find("TestLevelLoader")->GetComponent<game::TestLevelLoader>();
        EXPECT_EQ(loader->level, c.played);
        for (size_t i = 0; i < loader->levels.size(); ++i)
            EXPECT_EQ(loader->levels[i]->IsActiveSelf(), static_cast<int>(i) == c.played) << "level " << i;
        EXPECT_EQ(e.GetScene().Find("Canvas/LevelText")->GetComponent<engine::Text>()->GetText(),
                  "Lvl : " + std::to_string(c.played + 1));
        EXPECT_EQ(log.size(), c.logged ? 1u : 0u);
        EXPECT_EQ(game::PlayerPrefManager::GetLevel(), c.saved) << "the sandbox never writes the saved level";
    }
}

TEST_F(Sandbox, AFullPullFlingsTheBallPastTheLevelsAndAShortPullDropsItShort)
{
    // The farthest target of the main chapter's levels stands at x = 15.7, the nearest at 5.7.
    e.LoadScene("Test");
    e.GetScene().Find("chapter1")->SetActive(false); // nothing in the way
    Run(1);
    // Taken before the throw, as the position the reloaded ball must return to.
    Vec2 rest = Ball().GetPosition();
    EXPECT_GT(LandingX({-7.5f, -1.0f}), 15.7f);

    // The reload control brings a fresh ball back to the hook.
    std::string why;
    ASSERT_TRUE(e.GetInput().ClickPath(e.GetScene(), "Canvas/ReloadButton", &why)) << why;
    Run(2);
    EXPECT_NEAR(Ball().GetPosition().x, rest.x, 0.01f);
    EXPECT_NEAR(Ball().GetPosition().y, rest.y, 0.01f);

    // Switched off again, because the reload comes between the two throws.
    e.GetScene().Find("chapter1")->SetActive(false);
    // A landing before 5.0 falls short of even the nearest target.
    EXPECT_LT(LandingX({-6.9f, -0.4f}), 5.0f);
}
