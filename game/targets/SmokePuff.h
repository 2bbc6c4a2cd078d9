#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game
{

/// An effect that plays once each time its object is switched on: its sprite grows from its own
/// scale to `growTo` times it and fades out over `duration` seconds of game time, then stays on,
/// unseen.
class SmokePuff : public engine::Behaviour
{
public:
    float duration = 0.8f; ///< seconds
    float growTo = 1.8f;   ///< final scale, times the scale it started with

    /// Starts the puff from full opacity at the object's scale.
    void OnEnable() override;
    /// Grows and fades by the time since the start.
    void OnUpdate() override;

private:
    engine::Ref<engine::SpriteRenderer> m_sprite;
    engine::Vec3 m_startScale{1.0f, 1.0f, 1.0f};
    float m_startAlpha = 1.0f;
    float m_elapsed = 0.0f;
    bool m_captured = false;
};

} // namespace game
