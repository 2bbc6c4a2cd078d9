/*
 * Lets the player drag a ball near its hook and have a spring fling it. Pressing makes the body
 * kinematic and shows the line, each frame then moves the ball to the clamped pointer, and letting
 * go makes it dynamic and starts the Release routine. That routine ends by disabling the
 * behaviour.
 */
#include "game/slingshot/BallController.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include <algorithm>

namespace game
{

void BallController::OnCreate()
{
    springJoint = GetSceneObject()->GetComponent<engine::SpringJoint2D>();
}

void BallController::OnStart()
{
    isPressed = false;
    lineRenderer = GetSceneObject()->GetComponent<engine::LineRenderer>();
    if (lineRenderer)
        lineRenderer->SetEnabled(false);
}

void BallController::OnUpdate()
{
    if (isPressed)
        Drag();
}

void BallController::OnPointerDown()
{
    isPressed = true;
    // A kinematic body is not moved by forces, so the spring cannot pull against the drag.
    if (rb)
        rb->SetBodyType(engine::Rigidbody2D::BodyType::Kinematic);
    if (lineRenderer)
        lineRenderer->SetEnabled(true);
}

void BallController::OnPointerUp()
{
    isPressed = false;
    if (rb)
        rb->SetBodyType(engine::Rigidbody2D::BodyType::Dynamic);
    if (lineRenderer)
        lineRenderer->SetEnabled(false);
    StartRoutine(Release());
}

engine::Routine BallController::Release()
{
    // The spring stays on during this wait, since its pull is what gives the ball its speed.
    co_await engine::WaitSeconds{releaseDelay};
    if (springJoint)
        springJoint->SetEnabled(false);
    SetEnabled(false);
}

engine::Vec2 BallController::ClampDrag(engine::Vec2 pointer, engine::Vec2 hookPosition, float maxDistance)
{
    // Pointer (-9, 0) first becomes (-7.5, 0). With the hook at (-6, 0) and a limit of 1, the ball
    // then sits at (-7, 0).
    engine::Vec2 p{std::clamp(pointer.x, kMinX, kMaxX), std::clamp(pointer.y, kMinY, kMaxY)};
    engine::Vec2 away = p - hookPosition;
    if (away.Length() > maxDistance)
        p = hookPosition + away.Normalized() * maxDistance;
    return p;
}

void BallController::Drag()
{
    if (!rb || !hook || !myCamera)
        return;
    // The line shows where ball and hook were before this frame's move.
    if (lineRenderer)
    {
        engine::Vec2 ball = rb->GetPosition();
        engine::Vec2 anchor = hook->GetPosition();
        lineRenderer->SetPosition(0, {ball.x, ball.y, 0.0f});
        lineRenderer->SetPosition(1, {anchor.x, anchor.y, 0.0f});
    }
    engine::Vec2 pointer = myCamera->ScreenToWorld(GetScene().GetInput().GetPosition()).XY();
    rb->SetPosition(ClampDrag(pointer, hook->GetPosition(), maxDragDistance));
}

} // namespace game
