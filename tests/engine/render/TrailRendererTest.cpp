/*
 * Flies a ball through a running engine and checks the band its TrailRenderer draws. Each frame
 * adds a point, and points thin out, fade and expire by game time, so stopping the clock must stop
 * all three. The fixture sets the trail up before activating the ball; the tests then read both
 * the live point count and the last drawn frame.
 */
#include "engine/render/TrailRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include <gtest/gtest.h>

using namespace engine;

namespace
{
struct TrailTest : ::testing::Test
{
    Engine e{{}};
    SceneObject* ball = nullptr;
    TrailRenderer* trail = nullptr;
    TrailTest()
    {
        e.LoadScene("Test");
        ball = e.GetScene().CreateObject("Ball");
        trail = ball->AddComponent<TrailRenderer>("TrailRenderer");
        trail->time = 0.5f;
        trail->startWidth = 0.2f;
        trail->endWidth = 0.0f;
        trail->color = {1.0f, 1.0f, 1.0f, 0.8f};
        Scene::Activate({ball});
    }
    /// Moves the ball 0.5 units right per frame for `frames` frames of 1/60 s.
    void Fly(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Moved before the frame runs, so that frame samples the new place.
            ball->transform.localPosition.x += 0.5f;
            e.RunFrame(1.0f / 60.0f);
        }
    }
    // Refers into the last frame, so it is good only until the next one; at(0) throws if nothing
    // was drawn.
    const DrawItem& Band() { return e.GetRender().LastFrame().items.at(0); }
};
} // namespace

TEST_F(TrailTest, PointsFadeThinAndExpireWithGameTime)
{
    Fly(10);
    ASSERT_EQ(trail->GetPointCount(), 10);
    const DrawItem& band = Band();
    ASSERT_EQ(band.points.size(), 11u) << "live points plus the ball itself";
    // Oldest first: sampled after frame 1 and drawn after frame 10, it is 9 of 30 frames old.
    EXPECT_NEAR(band.colors.front().a, 0.8f * 0.7f, 1e-3f);
    // Points live 0.5 s, or 30 frames. At 9 frames old, 0.7 of the life is left: 0.2 units at 72
    // pixels each, times 0.7, is 10.08 pixels.
    EXPECT_NEAR(band.widths.front(), 0.2f * 72.0f * 0.7f, 1e-2f);
    EXPECT_NEAR(band.colors.back().a, 0.8f, 1e-6f);
    EXPECT_LT(band.points.front().x, band.points.back().x);

    trail->SetEmitting(false);
    // After 25 frames the newest point is about 0.42 s old and still alive; 10 more make it 0.58
    // s, past its 0.5 s.
    for (int i = 0; i < 25; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_GT(trail->GetPointCount(), 0) << "the newest points are still fading";
    for (int i = 0; i < 10; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(trail->GetPointCount(), 0);
    EXPECT_TRUE(e.GetRender().LastFrame().items.empty());
}

TEST_F(TrailTest, TimeScaleZeroFreezesTheTrail)
{
    Fly(10);
    // A copy, since the frames below replace the one Band refers into.
    std::vector<Color> before = Band().colors;
    e.GetClock().SetTimeScale(0.0f);
    // Two seconds of frames, four times a point's life, would empty the trail if it ran on real
    // time.
    for (int i = 0; i < 120; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(trail->GetPointCount(), 10);
    EXPECT_EQ(Band().colors, before);
}

TEST_F(TrailTest, ClearForgetsThePoints)
{
    Fly(5);
    trail->Clear();
    EXPECT_EQ(trail->GetPointCount(), 0);
}
