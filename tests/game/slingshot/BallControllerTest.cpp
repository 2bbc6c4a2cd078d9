/*
 * Plays BallController through queued pointer events and whole frames, in a scene built in code. A
 * press makes the body kinematic and shows the line, moves carry the ball along, and a release
 * gives it back to the spring. Once releaseDelay has passed, the spring and the controller are
 * both switched off. ClampDrag, which limits where a drag can put the ball, is tested on its own
 * without an engine.
 */
#include "../GameEngine.h"
#include "game/slingshot/BallController.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Engine.h"
#include <gtest/gtest.h>

using engine::Vec2;
using game::BallController;

namespace
{

/// A camera, a hook at (-6.5, 0) and a spring-ball hanging from it, built in code.
struct SpringBall : ::testing::Test
{
    game_test::GameEngine e;
    engine::Camera* camera = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    engine::SpringJoint2D* spring = nullptr;
    engine::LineRenderer* line = nullptr;
    BallController* bc = nullptr;
    const Vec2 hookAt{-6.5f, 0.0f};

    SpringBall()
    {
        e.LoadScene("Sandbox");
        engine::Scene& s = e.GetScene();
        engine::SceneObject* cam = s.CreateObject("Camera");
        cam->transform.localPosition = {-6.5f, 0.0f, -10.0f};
        camera = cam->AddComponent<engine::Camera>("Camera");
        engine::SceneObject* hook = s.CreateObject("Hook");
        hook->transform.localPosition = {hookAt.x, hookAt.y, 0.0f};
        auto* hookBody = hook->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
        // Static, so the spring pulls the ball and the hook stays where it is.
        hookBody->bodyType = engine::Rigidbody2D::BodyType::Static;
        engine::SceneObject* ball = s.CreateObject("Ball");
        ball->transform.localPosition = {-6.5f, -0.1f, 0.0f};
        rb = ball->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
        ball->AddComponent<engine::CircleCollider2D>("CircleCollider2D")->radius = 0.35f;
        spring = ball->AddComponent<engine::SpringJoint2D>("SpringJoint2D");
        spring->connectedBody = hookBody;
        spring->autoConfigureDistance = false;
        spring->distance = 0.05f;
        spring->frequency = 2.0f;
        line = ball->AddComponent<engine::LineRenderer>("LineRenderer");
        // Point 0 follows the ball and point 1 stands at the hook, as the line checks below
        // expect.
        line->SetPositionCount(2);
        bc = ball->AddComponent<BallController>("BallController");
        bc->myCamera = camera;
        bc->rb = rb;
        bc->hook = hookBody;
        bc->releaseDelay = 0.1f;
        // Activated only after the references and the delay are set; the frame that follows lets
        // the components start before a test touches them.
        engine::Scene::Activate({cam, hook, ball});
        Run(1);
    }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            e.RunFrame(1.0f / 60.0f);
    }
    void Pointer(engine::InputSystem::Kind kind, Vec2 world)
    {
        // Only queues the event, at the screen point where the camera shows `world`. Nothing
        // reacts until the next Run().
        e.GetInput().Queue({kind, camera->WorldToScreen({world.x, world.y, 0.0f})});
    }
    /// Presses on the ball, drags it to `to` and lets go, one frame each.
    void PullAndRelease(Vec2 to)
    {
        // Aimed at the ball's current position, because the press has to land on its collider to
        // grab it.
        Pointer(engine::InputSystem::Kind::Press, rb->GetPosition());
        Run(1);
        Pointer(engine::InputSystem::Kind::Move, to);
        Run(1);
        Pointer(engine::InputSystem::Kind::Release, to);
        Run(1);
    }
};

// The tolerance covers rounding, as pointer positions go from world to screen and back.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

TEST(BallControllerDrag, ClampsToTheRegionFirstThenToTheHookDistance)
{
    // The drag to (-7.5, -1) is one unit off the hook on both axes, about 1.414 away. A limit of 1
    // brings it back to 0.7071 on each axis.
    const float d = 0.70710678f; // 1 / sqrt(2)
    // The last case fixes the order of the two clamps. Region first takes (-6, 5) to (-6, 1),
    // which is within reach of the hook. Distance first would shorten the drag to about (-6.3,
    // 1.99), and the region would then give (-6.3, 1).
    struct Case
    {
        const char* what;
        Vec2 pointer, hook;
        float maxDistance;
        Vec2 expected;
    } cases[] = {
        {"far right: held at the region's right edge", {10.0f, 0.0f}, {-6.5f, 0.0f}, 2.0f, {-5.5f, 0.0f}},
        {"far right, hook far left: nearer the hook", {10.0f, 0.0f}, {-9.0f, 0.0f}, 2.0f, {-7.0f, 0.0f}},
        {"inside and within reach: exactly at the pointer",
         {-7.2f, 0.6f},
         {-6.5f, 0.0f},
         2.0f,
         {-7.2f, 0.6f}},
        {"far lower left: the region's corner", {-20.0f, -20.0f}, {-6.5f, 0.0f}, 2.0f, {-7.5f, -1.0f}},
        {"beyond the distance limit: on the limit towards the pointer",
         {-7.5f, -1.0f},
         {-6.5f, 0.0f},
         1.0f,
         {-6.5f - d, -d}},
        {"exactly on the limit: kept", {-7.5f, 0.0f}, {-6.5f, 0.0f}, 1.0f, {-7.5f, 0.0f}},
        {"above the region: clamped to y = 1", {-6.0f, 5.0f}, {-6.5f, 0.0f}, 2.0f, {-6.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectNear(BallController::ClampDrag(c.pointer, c.hook, c.maxDistance), c.expected);
    }
}

TEST_F(SpringBall, PressHoldsTheBallAtThePointerAndReleaseHandsItToTheSpring)
{
    EXPECT_FALSE(line->IsEnabled()) << "the line is hidden before the first press";
    Vec2 rest = rb->GetPosition();
    Pointer(engine::InputSystem::Kind::Press, rest);
    Run(1);
    EXPECT_TRUE(bc->isPressed);
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_TRUE(line->IsEnabled());

    // The ball follows the pointer in the frame the pointer moves; the line lags one frame.
    Pointer(engine::InputSystem::Kind::Move, {-7.2f, -0.6f});
    Run(1);
    // This point is inside the region and about 0.92 from the hook, so neither clamp moves it and
    // the ball sits exactly at the pointer.
    ExpectNear(rb->GetPosition(), {-7.2f, -0.6f});
    ExpectNear(line->GetPosition(1).XY(), hookAt);
    Pointer(engine::InputSystem::Kind::Move, {-7.3f, -0.8f});
    Run(1);
    ExpectNear(line->GetPosition(0).XY(), {-7.2f, -0.6f});
    ExpectNear(rb->GetPosition(), {-7.3f, -0.8f});

    Pointer(engine::InputSystem::Kind::Release, {-7.3f, -0.8f});
    Run(1);
    EXPECT_FALSE(bc->isPressed);
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_FALSE(line->IsEnabled());
    EXPECT_TRUE(spring->IsEnabled());
    // The ball was let go to the lower left of the hook, so both velocity components must be
    // positive once physics has had a few steps.
    Run(2);
    EXPECT_GT(rb->GetVelocity().x, 1.0f) << "the spring pulls the ball towards the hook";
    EXPECT_GT(rb->GetVelocity().y, 1.0f);
}

TEST_F(SpringBall, ReleaseSwitchesTheSpringAndThenTheBehaviourOffAfterTheDelayOfScaledTime)
{
    // At half speed the 0.1 s delay takes 0.2 s of real time.
    e.GetClock().SetTimeScale(0.5f);
    PullAndRelease({-7.5f, -1.0f});
    // Each frame adds 1/120 s of game time. Measured in real time these 9 frames would be 0.15 s
    // and the delay already over, so the spring still being on shows that scaled time counts.
    Run(8); // 9 frames after the release: 0.075 s of game time
    EXPECT_TRUE(spring->IsEnabled());
    EXPECT_TRUE(bc->IsEnabled());
    Run(4); // 13 frames: 0.108 s
    EXPECT_FALSE(spring->IsEnabled());
    EXPECT_FALSE(bc->IsEnabled());
}

TEST_F(SpringBall, ASecondPressBeforeTheDelayStillEndsWithTheSpringOff)
{
    PullAndRelease({-7.5f, -1.0f});
    // Two frames after the release only about 0.033 s of the 0.1 s delay have passed, so the ball
    // can still be grabbed.
    Pointer(engine::InputSystem::Kind::Press, rb->GetPosition());
    Run(1);
    EXPECT_TRUE(bc->isPressed) << "grabbed again while the first release waits";
    EXPECT_TRUE(spring->IsEnabled());
    // Eight frames since the release make about 0.133 s. The second press does not cancel the
    // running delay, so spring and controller go off although the pointer is still down.
    Run(6);
    EXPECT_FALSE(spring->IsEnabled());
    EXPECT_FALSE(bc->IsEnabled());
}
