#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game
{

/// Spins a coin about its own up axis at 90 degrees per second of scaled game time. Transforms here
/// turn only about z, so the spin is drawn: the coin's sprite narrows to its edge and widens again,
/// mirrored while its back faces the camera. Its collider keeps its size, as a flat 2D shape does.
class CoinRotate : public engine::Behaviour
{
public:
    static constexpr float kDegreesPerSecond = 90.0f;

    /// Remembers the sprite's width and side as the face-on look.
    void OnStart() override;
    /// Turns the coin by 90 x the frame's duration degrees and draws it at that angle.
    void OnUpdate() override;

    /// The spin so far, degrees in 0..360.
    float GetSpin() const { return m_spin; }

private:
    engine::Ref<engine::SpriteRenderer> m_sprite;
    float m_faceWidth = 0.0f;
    bool m_faceFlipped = false;
    float m_spin = 0.0f;
};

} // namespace game
