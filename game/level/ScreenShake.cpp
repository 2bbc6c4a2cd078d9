#include "game/level/ScreenShake.h"
#include "engine/core/Trace.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "game/level/CameraFollow.h"
#include "game/slingshot/ProjectileController.h"
#include "game/targets/PlayerManager.h"
#include <algorithm>
#include <cmath>

namespace game
{

namespace
{
constexpr float kTwoPi = 6.28318531f;
// Two unrelated quick wobbles, one a side, so the picture jitters instead of swinging.
constexpr float kWobbleX = 19.0f, kWobbleY = 23.0f, kPhaseY = 1.3f; // Hz, Hz, radians

float Fade(float elapsed, float seconds)
{
    if (!(seconds > 0.0f) || elapsed >= seconds)
        return 0.0f;
    float left = 1.0f - elapsed / seconds;
    return left * left;
}
} // namespace

void ScreenShake::OnFixedUpdate()
{
    WatchTnt();
    WatchBall();
}

void ScreenShake::OnUpdate()
{
    WatchTnt();
    m_elapsed += GetScene().GetClock().DeltaTime();
}

void ScreenShake::WatchTnt()
{
    // Raised by a ball's contact, consumed by the TNT in its frame step: its rise is the blast.
    bool up = PlayerManager::isTntTriggered;
    if (up && !m_tntSeen)
        Shake(tntStrength, tntSeconds, "tnt");
    m_tntSeen = up;
}

void ScreenShake::WatchBall()
{
    engine::SceneObject* ball = follow ? follow->Player.Get() : nullptr;
    engine::Handle handle = ball ? ball->GetHandle() : engine::Handle{};
    if (!(handle == m_ball))
        m_ball = handle, m_hasVelocity = false;
    engine::Rigidbody2D* body = ball && ball->IsActiveInHierarchy() ? ball->GetComponent<engine::Rigidbody2D>() : nullptr;
    // Only a ball that left the sling: the spring's pull before the throw is no hit.
    const ProjectileController* launcher = ball ? ball->GetComponent<ProjectileController>() : nullptr;
    bool flying = body && !body->IsKinematic() && !(launcher && launcher->springJoint.Get());
    if (!flying)
    {
        m_hasVelocity = false;
        return;
    }
    engine::Vec2 v = body->GetVelocity();
    // Gravity changes it by 0.2 units/s a step; a knock on a bottle by a few; a slam into wood or
    // the ground by most of the ball's speed.
    float change = (v - m_velocity).Length();
    if (m_hasVelocity && change >= hitSpeed)
        Shake(std::min(maxHitStrength, hitStrength * change / hitSpeed), hitSeconds, "hit");
    m_velocity = v;
    m_hasVelocity = true;
}

float ScreenShake::Remaining() const
{
    return m_strength * Fade(m_elapsed, m_seconds);
}

void ScreenShake::Shake(float strength, float seconds, const char* cause)
{
    if (!(strength > 0.0f) || strength < Remaining())
        return;
    m_strength = strength;
    m_seconds = seconds;
    m_elapsed = 0.0f;
    engine::Trace::Get().Event("shake", {{"cause", cause}, {"strength", strength}, {"seconds", seconds}});
}

engine::Vec2 ScreenShake::Offset() const
{
    if (GetScene().GetClock().TimeScale() <= 0.0f)
        return {};
    float k = Remaining();
    if (k <= 0.0f)
        return {};
    float t = m_elapsed;
    return {k * std::sin(kTwoPi * kWobbleX * t), k * std::sin(kTwoPi * kWobbleY * t + kPhaseY)};
}

} // namespace game
