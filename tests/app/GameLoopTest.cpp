#include "app/GameLoop.h"
#include "engine/runtime/Engine.h"
#include <gtest/gtest.h>

TEST(GameLoop, HeadlessItRunsItsFramesAtASixtiethAndAppliesEachStepBeforeItsFrame)
{
    engine::Engine e{engine::EngineServices{}};
    e.LoadScene("Test");
    app::ScriptStep press;
    press.frame = 2;
    press.kind = app::ScriptStep::Kind::Press;
    press.point = {100.0f, 200.0f};
    press.hasPoint = true;
    app::GameLoop loop(e, nullptr, {press}, 3);

    ASSERT_TRUE(loop.Step());
    EXPECT_FALSE(e.GetInput().IsHeld());
    ASSERT_TRUE(loop.Step());
    EXPECT_TRUE(e.GetInput().WasPressedThisFrame()) << "the step of frame 2 came before it";
    EXPECT_EQ(e.GetInput().GetPosition(), (engine::Vec2{100.0f, 200.0f}));
    ASSERT_TRUE(loop.Step());
    EXPECT_FALSE(loop.Step()) << "three frames asked for";
    EXPECT_FALSE(loop.Step());
    EXPECT_EQ(e.GetClock().Frame(), 3);
    EXPECT_NEAR(e.GetClock().Time(), 3.0 / 60.0, 1e-6);
}

TEST(GameLoop, AFrameInWhichTheGameAsksToQuitIsTheLast)
{
    engine::Engine e{engine::EngineServices{}};
    e.LoadScene("Test");
    app::GameLoop loop(e, nullptr, {}, -1);
    ASSERT_TRUE(loop.Step());
    e.RequestQuit();
    EXPECT_FALSE(loop.Step()) << "the frame runs, then the loop ends";
    EXPECT_EQ(e.GetClock().Frame(), 2);
}

TEST(GameLoop, TimesTheFramesFromTheFirstAskedOn)
{
    engine::Engine e{engine::EngineServices{}};
    e.LoadScene("Test");
    app::GameLoop loop(e, nullptr, {}, 4);
    EXPECT_EQ(loop.Times(), nullptr) << "timed only when asked";
    loop.TimeFramesFrom(2);
    while (loop.Step())
    {
    }
    ASSERT_NE(loop.Times(), nullptr);
    EXPECT_EQ(loop.Times()->Summary().rfind("topple: frame work of 3 frames from frame 2: median ", 0), 0u)
        << loop.Times()->Summary();
}
