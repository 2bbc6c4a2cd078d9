/*
 * Plays a grow-and-fade effect: OnEnable restores the starting look and zeroes the elapsed time,
 * from which OnUpdate derives scale and opacity.
 */
#include "game/targets/SmokePuff.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include <algorithm>

namespace game
{

void SmokePuff::OnEnable()
{
    m_sprite = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    // The look it was authored with is where every showing starts.
    if (!m_captured)
    {
        m_startScale = GetTransform().localScale;
        if (engine::SpriteRenderer* look = m_sprite.Get())
            m_startAlpha = look->color.a;
        // A second capture would take the grown, faded state as the start.
        m_captured = true;
    }
    m_elapsed = 0.0f;
    GetTransform().localScale = m_startScale;
    if (engine::SpriteRenderer* look = m_sprite.Get())
        look->color.a = m_startAlpha;
}

void SmokePuff::OnUpdate()
{
    m_elapsed += GetScene().GetClock().DeltaTime();
    // A duration of zero or less finishes at once, without dividing. With 0.8 s and growTo 1.8,
    // 0.4 s gives k = 0.5, 1.4 times the scale and half the alpha.
    float k = duration > 0.0f ? std::clamp(m_elapsed / duration, 0.0f, 1.0f) : 1.0f;
    float grow = 1.0f + (growTo - 1.0f) * k;
    GetTransform().localScale = {m_startScale.x * grow, m_startScale.y * grow, m_startScale.z};
    if (engine::SpriteRenderer* look = m_sprite.Get())
        look->color.a = m_startAlpha * (1.0f - k);
}

} // namespace game
