#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine
{
class Camera;
class LineRenderer;
class Rigidbody2D;
class SpringJoint2D;
} // namespace engine

namespace game
{

/// The spring-ball: press on the ball, drag it near its hook, let go. The ball's spring joint to
/// the hook flings it, and `releaseDelay` seconds later the spring is switched off so the ball
/// flies free. A line from ball to hook shows while the ball is held.
class BallController : public engine::Behaviour
{
public:
    // The drag region, fixed in world units: the scene places the hook inside it.
    static constexpr float kMinX = -7.5f;
    static constexpr float kMaxX = -5.5f;
    static constexpr float kMinY = -1.0f;
    static constexpr float kMaxY = 1.0f;

    engine::Ref<engine::Camera> myCamera;
    bool isPressed = false;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Rigidbody2D> hook;
    engine::Ref<engine::SpringJoint2D> springJoint;
    float releaseDelay = 0.0f;
    float maxDragDistance = 2.0f;
    engine::Ref<engine::LineRenderer> lineRenderer;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    /// Where a ball dragged to `pointer` (world) sits: inside the drag region first, then no
    /// farther than `maxDistance` from `hookPosition`.
    static engine::Vec2 ClampDrag(engine::Vec2 pointer, engine::Vec2 hookPosition, float maxDistance);

private:
    /// Waits `releaseDelay` of scaled game time, then switches the spring and this behaviour off.
    engine::Routine Release();
    void Drag();
};

} // namespace game
