#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game
{

class CameraFollow;

/// A small shake of the picture on a TNT's explosion and on a heavy hit of the ball in play:
/// short, decaying, drawn only (CameraZoom puts it in Camera::shakeOffset, which the pointer never
/// sees), still while the game is paused (time scale 0). Its wobble is a fixed sum of sines, so it
/// draws no random numbers of the game's.
class ScreenShake : public engine::Behaviour
{
public:
    engine::Ref<CameraFollow> follow; ///< whose Player is the ball in play
    float tntStrength = 0.16f;        ///< world units at the start of a TNT's shake
    float tntSeconds = 0.4f;
    float hitSpeed = 10.0f;     ///< a change of the flying ball's velocity in one physics step (units/s) that counts as heavy
    float hitStrength = 0.07f;  ///< world units at the start of a heavy hit's shake, at hitSpeed
    float hitSeconds = 0.22f;
    float maxHitStrength = 0.11f; ///< a harder hit shakes more, up to this

    void OnFixedUpdate() override;
    void OnUpdate() override;

    /// Starts a shake of `strength` world units fading out over `seconds`, unless a stronger one
    /// is under way. Writes a `shake` trace line.
    void Shake(float strength, float seconds, const char* cause);
    /// Where the picture stands off now (world units); zero when still or paused.
    engine::Vec2 Offset() const;

private:
    void WatchTnt();
    void WatchBall();
    float Remaining() const;
    float m_strength = 0.0f, m_seconds = 0.0f, m_elapsed = 0.0f;
    bool m_tntSeen = false;
    engine::Handle m_ball{};
    bool m_hasVelocity = false;
    engine::Vec2 m_velocity;
};

} // namespace game
