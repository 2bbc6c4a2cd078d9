/*
 * Lays a zoom and the shake over the camera that CameraFollow has already placed this frame. One
 * number, m_amount, blends between the follow's view and the whole level; input, glides and the
 * letting go of the ball only change that number. OnLateUpdate settles it first, then brings the
 * remembered bottle box up to date, and Apply last writes size and offsets to the camera from
 * both.
 */
#include "game/level/CameraZoom.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/input/InputSystem.h"
#include "game/level/CameraFollow.h"
#include "game/level/ScreenShake.h"
#include <algorithm>

namespace game
{

namespace
{
engine::Rigidbody2D* BallInPlay(const CameraFollow* follow)
{
    engine::SceneObject* ball = follow ? follow->Player.Get() : nullptr;
    return ball && ball->IsActiveInHierarchy() ? ball->GetComponent<engine::Rigidbody2D>() : nullptr;
}
} // namespace

void CameraZoom::OnStart()
{
    if (engine::Camera* cam = camera.Get())
        m_baseSize = cam->orthographicSize;
    m_amount = 0.0f;
    m_gliding = false;
    m_bottles = {};
}

ViewPlace CameraZoom::Unzoomed() const
{
    const engine::Camera* cam = camera.Get();
    return {cam ? cam->GetTransform().GetPosition().XY() : engine::Vec2{}, m_baseSize};
}

ViewPlace CameraZoom::SlingView() const
{
    // Where the level starts: the whole level grows from there, so the follow's small moves while
    // the ball is pulled never shift it.
    const CameraFollow* f = follow.Get();
    return f && f->CamTransform ? ViewPlace{f->camPositionInStart.XY(), m_baseSize} : Unzoomed();
}

ViewPlace CameraZoom::WholeLevel() const
{
    // Joins the remembered box with where the bottles are now, since outside a zoom the remembered
    // one is empty.
    WorldBox bottles = m_bottles;
    bottles.Add(BottleBox(GetScene(), margin));
    return FitLevel(SlingView(), bottles, engine::Screen::Size(), maxSize);
}

bool CameraZoom::HasMoreToShow() const
{
    // A bottle only partly in view counts: the player cannot see it stand.
    return !VisibleBox(SlingView(), engine::Screen::Size()).Holds(BottleBox(GetScene(), 0.0f));
}

bool CameraZoom::MayZoom() const
{
    if (GetScene().GetClock().TimeScale() <= 0.0f)
        return false;
    // A kinematic body means the ball still waits in the sling; without an active ball there is no
    // zooming.
    const engine::Rigidbody2D* ball = BallInPlay(follow.Get());
    return ball && ball->IsKinematic();
}

void CameraZoom::SetAmount(float amount)
{
    m_amount = std::clamp(amount, 0.0f, 1.0f);
    m_gliding = false;
}

void CameraZoom::GlideTo(float target, float seconds)
{
    m_glideFrom = m_amount;
    m_glideTo = std::clamp(target, 0.0f, 1.0f);
    m_glideSeconds = seconds;
    m_glideElapsed = 0.0f;
    m_gliding = true;
}

void CameraZoom::Zoom(float factor)
{
    // The picture grows by the factor: the orthographic size shrinks by it, between the two ends.
    ViewPlace whole = WholeLevel();
    float range = whole.size - m_baseSize;
    // The whole level needs no larger view than the base, so there is nothing to zoom over, and
    // the division below needs a range above zero.
    if (range <= 1e-4f)
        return SetAmount(0.0f);
    float size = m_baseSize + range * m_amount;
    // With base 6, whole 9 and amount 0.5 the size is 7.5; a factor of 1.25 makes it 6, which is
    // amount 0. SetAmount clamps whatever lands beyond either end.
    SetAmount((size / factor - m_baseSize) / range);
}

void CameraZoom::OnLateUpdate()
{
    if (m_gliding)
    {
        m_glideElapsed += GetScene().GetClock().DeltaTime();
        float t = m_glideSeconds > 0.0f ? std::clamp(m_glideElapsed / m_glideSeconds, 0.0f, 1.0f) : 1.0f;
        // Smoothstep: slow at both ends, so a quarter of the time covers about 0.16 of the way and
        // half the time exactly half.
        m_amount = m_glideFrom + (m_glideTo - m_glideFrom) * t * t * (3.0f - 2.0f * t);
        m_gliding = t < 1.0f;
    }
    float factor = GetScene().GetInput().ZoomThisFrame();
    if (factor != 1.0f && MayZoom())
        Zoom(factor);
    // Let go: the flight is the follow's, at its own scale.
    engine::Rigidbody2D* ball = BallInPlay(follow.Get());
    bool letGo = ball && !ball->IsKinematic();
    // The last test keeps a glide already heading for 0 from being restarted each frame, which
    // would reset its elapsed time and never let it finish.
    if (letGo && m_amount > 0.0f && !(m_gliding && m_glideTo == 0.0f))
        GlideTo(0.0f, backSeconds);
    // Has to come before Apply, which fits the view to this box. Emptying it at amount 0 lets the
    // next zoom start from the bottles as they then are.
    if (m_amount > 0.0f || m_gliding)
        m_bottles.Add(BottleBox(GetScene(), margin));
    else
        m_bottles = {};
    Apply();
}

void CameraZoom::Apply()
{
    engine::Camera* cam = camera.Get();
    if (!cam)
        return;
    // Written afresh each frame from the base, so the zoom never builds on its own last result.
    cam->orthographicSize = m_baseSize;
    cam->lookOffset = {};
    if (m_amount > 0.0f)
    {
        ViewPlace from = Unzoomed();
        ViewPlace to = FitLevel(SlingView(), m_bottles, engine::Screen::Size(), maxSize);
        cam->orthographicSize = m_baseSize + (to.size - m_baseSize) * m_amount;
        // Measured from the camera's present place, so at amount 1 the view centres on the level
        // wherever the follow has moved the camera.
        cam->lookOffset = (to.centre - from.centre) * m_amount;
    }
    const ScreenShake* s = shake.Get();
    cam->shakeOffset = s ? s->Offset() : engine::Vec2{};
}

} // namespace game
