#include "SlingFixture.h"
#include "engine/core/Scene.h"

using game::ProjectileController;
using sling_test::SlingScene;

namespace
{

struct DragCase
{
    const char* what;
    engine::Vec2 pointerPx; ///< from the screen's centre, y down
    engine::Vec2 ball;      ///< where the ball must sit
    bool clamped;
};

} // namespace

TEST_F(SlingScene, TheDragStaysInsideTheStretchCircle)
{
    // 80 pixels per unit: (240, 0) px is 3 units right of the anchor, exactly on the circle.
    const DragCase cases[] = {
        {"inside: under the pointer", {80.0f, -40.0f}, {1.0f, 0.5f}, false},
        {"exactly on the circle: not moved", {240.0f, 0.0f}, {3.0f, 0.0f}, false},
        {"outside: on the circle towards the pointer", {320.0f, -240.0f}, {2.4f, 1.8f}, true},
        {"outside, behind the sling", {-400.0f, 320.0f}, {-3.0f * 0.780869f, -3.0f * 0.624695f}, true},
    };
    for (const DragCase& c : cases)
    {
        Load();
        Hold(c.pointerPx.x, c.pointerPx.y);
        engine::Vec2 at = Body()->GetPosition();
        EXPECT_NEAR(at.x, c.ball.x, 1e-5f) << c.what;
        EXPECT_NEAR(at.y, c.ball.y, 1e-5f) << c.what;
        // The clamp's ray only gets a direction when the pointer is strictly outside.
        EXPECT_EQ(Launcher()->mouseRay.direction == engine::Vec3{}, !c.clamped) << c.what;
    }
}

TEST_F(SlingScene, TheReleaseThrowsWithThePreviousStepsVelocity)
{
    throwSpeed = 1.5f;
    Load();
    Hold(-160.0f, 120.0f);
    LetGo();
    int steps = 0;
    while (!ProjectileController::isReleased && steps++ < 100)
        e.RunFixedStep();
    ASSERT_TRUE(ProjectileController::isReleased);
    EXPECT_TRUE(Launcher()->BallReleased);
    EXPECT_FALSE(Launcher()->springJoint) << "the spring is cut";
    EXPECT_TRUE(S().Find("Ball")->GetComponent<engine::TrailRenderer>()->emitting);

    // The probes see each step before and after the launcher: the release step is the last one.
    const auto& before = ProbeBefore()->seen;
    const auto& after = ProbeAfter()->seen;
    ASSERT_GE(before.size(), 2u);
    engine::Vec2 previous = before[before.size() - 2];
    engine::Vec2 atRelease = before.back();
    EXPECT_LT(atRelease.LengthSquared(), previous.LengthSquared()) << "released at the first slower step";
    for (size_t i = 0; i + 2 < before.size(); ++i)
        EXPECT_GE(before[i + 1].LengthSquared(), before[i].LengthSquared()) << "no earlier step was slower";
    EXPECT_FLOAT_EQ(after.back().x, 1.5f * previous.x);
    EXPECT_FLOAT_EQ(after.back().y, 1.5f * previous.y);
    EXPECT_NE(after.back().x, 1.5f * atRelease.x);
}

TEST_F(SlingScene, ATapWithoutADragStillLaunches)
{
    Load();
    Hold(0.0f, 0.0f); // the pointer on the anchor: the ball stays where it waited
    LetGo();
    int steps = 0;
    while (!ProjectileController::isReleased && steps++ < 100)
        e.RunFixedStep();
    EXPECT_TRUE(ProjectileController::isReleased);
    EXPECT_TRUE(Launcher()->BallReleased);
    EXPECT_FALSE(Body()->IsKinematic());
}

TEST_F(SlingScene, ThePreviewIsShownEveryHeldFrameAndHiddenOnRelease)
{
    Load();
    engine::SceneObject* dots = S().Find("Trajectory/DotsParent");
    EXPECT_FALSE(dots->IsActiveSelf()) << "hidden until the touch control is held";
    for (int frame = 0; frame < 3; ++frame)
    {
        dots->SetActive(false);
        Hold(-80.0f, 40.0f);
        EXPECT_TRUE(dots->IsActiveSelf()) << "frame " << frame;
    }
    EXPECT_EQ(Gm()->touchController, 1);
    LetGo();
    EXPECT_FALSE(dots->IsActiveSelf());
    EXPECT_EQ(Gm()->touchController, -1) << "the release is handled once";
    EXPECT_FALSE(Body()->IsKinematic());
}

TEST_F(SlingScene, TheBandsMeetAtTheBallsFarRim)
{
    Load();
    Hold(-160.0f, 0.0f);    // two units left of the anchor
    PointAt(-160.0f, 0.0f); // a physics step draws the bands for the new position
    auto* front = S().Find("SlingShot/FrontBand")->GetComponent<engine::LineRenderer>();
    auto* back = S().Find("SlingShot/BackBand")->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(front->GetPosition(0), (engine::Vec3{0.22f, 0.15f, 0.0f}));
    EXPECT_EQ(back->GetPosition(0), (engine::Vec3{-0.22f, 0.15f, 0.0f}));
    // From the front band's end through the ball centre (-2, 0), one radius beyond it.
    engine::Vec2 d{-2.22f, -0.15f};
    engine::Vec2 rim = engine::Vec2{0.22f, 0.15f} + d.Normalized() * (d.Length() + 0.35f);
    EXPECT_NEAR(front->GetPosition(1).x, rim.x, 1e-5f);
    EXPECT_NEAR(front->GetPosition(1).y, rim.y, 1e-5f);
    EXPECT_EQ(back->GetPosition(1), front->GetPosition(1));
    EXPECT_EQ(front->sortingOrder, 3);
    EXPECT_EQ(back->sortingOrder, 1);
}

TEST_F(SlingScene, AnAimLetGoAheadOfTheAnchorOrCancelledPutsTheBallBackWithoutAShot)
{
    struct Case
    {
        const char* what;
        engine::Vec2 pointerPx; ///< from the screen's centre (the anchor), y down
        bool cancelled;         ///< the touch ends in a cancel instead of a release
        bool shot;
    };
    const Case cases[] = {
        {"let go on the targets' side", {160.0f, -40.0f}, false, false},
        {"let go far ahead, the ball on its circle", {600.0f, 0.0f}, false, false},
        {"let go behind the anchor", {-160.0f, 80.0f}, false, true},
        {"cancelled behind the anchor", {-160.0f, 80.0f}, true, false},
    };
    for (const Case& c : cases)
    {
        Load();
        engine::Vec2 rest = Body()->GetPosition();
        Hold(c.pointerPx.x, c.pointerPx.y);
        ASSERT_NE(Body()->GetPosition().x, rest.x) << c.what << ": the ball follows the pointer";
        if (c.cancelled)
        {
            Gm()->CancelTouch();
            e.RunFrame(kStep);
        }
        else
            LetGo();
        for (int i = 0; i < 60; ++i)
            e.RunFrame(kStep);
        EXPECT_EQ(Launcher()->BallReleased, c.shot) << c.what;
        if (c.shot)
            continue;
        EXPECT_TRUE(Body()->IsKinematic()) << c.what << ": waiting in the sling";
        EXPECT_EQ(Body()->GetPosition(), rest) << c.what << ": back where it rested";
        EXPECT_EQ(Body()->GetVelocity(), engine::Vec2{}) << c.what;
        EXPECT_FALSE(Launcher()->isPressed) << c.what;
        EXPECT_FALSE(S().Find("Trajectory/DotsParent")->IsActiveSelf()) << c.what << ": no preview";
        EXPECT_EQ(Gm()->touchController, -1) << c.what;

        // The next aim behind the anchor shoots as ever.
        Hold(-160.0f, 80.0f);
        LetGo();
        for (int i = 0; i < 60 && !Launcher()->BallReleased; ++i)
            e.RunFrame(kStep);
        EXPECT_TRUE(Launcher()->BallReleased) << c.what << ": the next aim works";
    }
}
