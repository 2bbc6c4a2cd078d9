/*
 * Drives app::GameLoop one Step at a time on a real engine with the Test scene, and reads the
 * engine's clock and input to see what each step did. Step returns true while the run goes on, and
 * the last argument of the loop limits its frames. The later tests replace the screen and the pref
 * store to see when work put off at start-up is done.
 */
#include "../game/GameEngine.h"
#include "app/GameLoop.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include <gtest/gtest.h>

TEST(GameLoop, HeadlessItRunsItsFramesAtASixtiethAndAppliesEachStepBeforeItsFrame)
{
    game_test::GameEngine e{engine::EngineServices{}};
    e.LoadScene("Test");
    app::ScriptStep press;
    press.frame = 2;
    press.kind = app::ScriptStep::Kind::Press;
    press.point = {100.0f, 200.0f};
    press.hasPoint = true;
    app::GameLoop loop(e, nullptr, {press}, 3);

    // This is frame 1, so the press meant for frame 2 must not show yet.
    ASSERT_TRUE(loop.Step());
    EXPECT_FALSE(e.GetInput().IsHeld());
    ASSERT_TRUE(loop.Step());
    EXPECT_TRUE(e.GetInput().WasPressedThisFrame()) << "the step of frame 2 came before it";
    EXPECT_EQ(e.GetInput().GetPosition(), (engine::Vec2{100.0f, 200.0f}));
    ASSERT_TRUE(loop.Step());
    // Once the three frames are done, further calls return false and run nothing: the clock below
    // still says 3.
    EXPECT_FALSE(loop.Step()) << "three frames asked for";
    EXPECT_FALSE(loop.Step());
    EXPECT_EQ(e.GetClock().Frame(), 3);
    EXPECT_NEAR(e.GetClock().Time(), 3.0 / 60.0, 1e-6);
}

TEST(GameLoop, AFrameInWhichTheGameAsksToQuitIsTheLast)
{
    game_test::GameEngine e{engine::EngineServices{}};
    e.LoadScene("Test");
    // With -1 there is no frame limit, so the loop can end only through the quit.
    app::GameLoop loop(e, nullptr, {}, -1);
    ASSERT_TRUE(loop.Step());
    e.RequestQuit();
    EXPECT_FALSE(loop.Step()) << "the frame runs, then the loop ends";
    EXPECT_EQ(e.GetClock().Frame(), 2);
}

TEST(GameLoop, TimesTheFramesFromTheFirstAskedOn)
{
    game_test::GameEngine e{engine::EngineServices{}};
    e.LoadScene("Test");
    app::GameLoop loop(e, nullptr, {}, 4);
    EXPECT_EQ(loop.Times(), nullptr) << "timed only when asked";
    // Must come before the frames that are to be timed. From frame 2 of 4 on, three are counted.
    loop.TimeFramesFrom(2);
    while (loop.Step())
    {
    }
    ASSERT_NE(loop.Times(), nullptr);
    // The times depend on the machine, so the text is compared only up to the first of them.
    EXPECT_EQ(loop.Times()->Summary().rfind("topple: frame work of 3 frames from frame 2: median ", 0), 0u)
        << loop.Times()->Summary();
}

namespace
{
/// A screen that shows nothing until `shown` says so (a browser waiting for the first sprites).
struct LateScreen : engine::RenderSystem
{
    // The engine takes ownership of the screen, so the test keeps the counter outside and changes
    // it through this pointer.
    uint64_t* shown;
    explicit LateScreen(uint64_t* s) : shown(s) {}
    uint64_t FramesPresented() const override { return *shown; }
};
struct OpeningCount : engine::MemoryPrefStore
{
    // Points to the test's own counter, for the same reason.
    int* finished;
    explicit OpeningCount(int* f) : finished(f) {}
    void FinishOpening() override { ++*finished; }
};
} // namespace

TEST(GameLoop, WhatStartUpPutOffIsDoneInTheFrameAfterTheFirstPresentedOne)
{
    uint64_t shown = 0;
    int finished = 0;
    engine::EngineServices services;
    services.render = std::make_unique<LateScreen>(&shown);
    services.prefs = std::make_unique<OpeningCount>(&finished);
    game_test::GameEngine e{std::move(services)};
    e.LoadScene("Test");
    app::GameLoop loop(e, nullptr, {}, 6);
    // Three frames run with nothing presented, and the put-off work must wait through all of them.
    for (int frame = 1; frame <= 3; ++frame)
        ASSERT_TRUE(loop.Step());
    EXPECT_EQ(finished, 0) << "nothing on the screen yet";
    EXPECT_FALSE(loop.AnyFramePresented());
    shown = 1; // the third frame reached the screen
    EXPECT_TRUE(loop.AnyFramePresented());
    ASSERT_TRUE(loop.Step());
    EXPECT_EQ(finished, 1) << "in the frame after it";
    ASSERT_TRUE(loop.Step());
    EXPECT_EQ(finished, 1) << "once";
}

// There is no later frame to leave the work to here, so the loop has to do it before it ends.
TEST(GameLoop, ARunOfOneFrameStillFinishesTheOpening)
{
    int finished = 0;
    engine::EngineServices services;
    services.prefs = std::make_unique<OpeningCount>(&finished);
    game_test::GameEngine e{std::move(services)};
    e.LoadScene("Test");
    app::GameLoop loop(e, nullptr, {}, 1);
    ASSERT_TRUE(loop.Step());
    EXPECT_FALSE(loop.Step()) << "one frame asked for";
    EXPECT_EQ(finished, 1);
}
