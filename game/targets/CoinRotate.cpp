/*
 * Fakes a 3D spin by scaling the sprite's width with the cosine of a growing angle.
 */
#include "game/targets/CoinRotate.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include <cmath>

namespace game
{

void CoinRotate::OnStart()
{
    m_sprite = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* look = m_sprite.Get())
    {
        m_faceWidth = look->size.x;
        m_faceFlipped = look->flipX;
    }
}

void CoinRotate::OnUpdate()
{
    m_spin = std::fmod(m_spin + kDegreesPerSecond * GetScene().GetClock().DeltaTime(), 360.0f);
    engine::SpriteRenderer* look = m_sprite.Get();
    if (!look)
        return;
    float facing = std::cos(m_spin * engine::kDegToRad);
    // At 120 degrees the cosine is -0.5: half the width, with the back showing.
    look->size.x = m_faceWidth * std::fabs(facing);
    // Works as an exclusive or, so a sprite that starts flipped is unflipped on its back.
    look->flipX = m_faceFlipped != (facing < 0.0f);
}

} // namespace game
