#include "game/level/HandDemo.h"
#include "engine/render/Camera.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include <algorithm>
#include <cmath>

namespace game
{

namespace
{
/// 0 before `from`, 1 after `to`, eased in between.
float Ease(float u, float from, float to)
{
    float s = std::clamp((u - from) / (to - from), 0.0f, 1.0f);
    return s * s * (3.0f - 2.0f * s);
}

void SetAlpha(const engine::Ref<engine::SceneObject>& object, float alpha)
{
    if (object)
        if (auto* image = object->GetComponent<engine::Image>())
            image->color.a = alpha;
}
} // namespace

HandDemo::Pose HandDemo::PoseAt(float u)
{
    // One gesture: press on the ball, drag back, hold, let go and fade, reappear on the ball.
    Pose p;
    p.drag = u < 0.85f ? Ease(u, 0.15f, 0.55f) : 0.0f;
    p.grip = Ease(u, 0.05f, 0.15f) - Ease(u, 0.70f, 0.75f);
    p.alpha = 1.0f - Ease(u, 0.72f, 0.82f) + Ease(u, 0.88f, 0.98f);
    return p;
}

void HandDemo::OnEnable()
{
    m_time = 0.0f;
}

void HandDemo::OnUpdate()
{
    float length = period > 0.0f ? period : 1.0f;
    m_time = std::fmod(m_time + GetScene().GetClock().DeltaTime(), length);
    Place(PoseAt(m_time / length));
}

void HandDemo::Place(const Pose& pose)
{
    if (glove)
    {
        // Scaled about the fingertip, so pressing does not move the tip off the ball.
        float scale = 1.0f + (pressedScale - 1.0f) * pose.grip;
        engine::Vec2 offset = fingertip * -scale;
        glove->transform.localScale = {scale, scale, 1.0f};
        glove->transform.localPosition = {offset.x, offset.y, 0.0f};
    }
    SetAlpha(glove, pose.alpha);
    SetAlpha(ghost, ghostAlpha * pose.grip);
    engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera || !anchor)
        return;
    engine::Vec3 tipWorld = anchor->transform.GetPosition() + engine::Vec3{pull.x, pull.y, 0.0f} * pose.drag;
    engine::Vec2 tip = engine::Canvas::ScreenToCanvas(camera->WorldToScreen(tipWorld));
    GetSceneObject()->transform.SetPosition({tip.x, tip.y, 0.0f});
}

} // namespace game
