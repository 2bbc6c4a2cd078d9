/*
 * Swings a body to and fro with an impulse in each physics step, and raises PlayerManager's flags
 * when it touches TNT or a red button. A timer running between 3 and 1 together with isRight picks
 * the direction. Contacts are handled apart from the swing and do not change it.
 */
#include "game/slingshot/BallVelocity.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Clock.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/targets/FlagTrace.h"
#include "game/targets/PlayerManager.h"
#include <cmath>

namespace game
{

void BallVelocity::OnStart()
{
    rb = GetSceneObject()->GetComponent<engine::Rigidbody2D>();
    timer = 3.0f;
    isRight = false;
}

void BallVelocity::OnFixedUpdate()
{
    // Read from the main chapter whatever chapter is played.
    if (PlayerPrefManager::GetLevel() == 86)
        return;
    engine::Rigidbody2D* body = rb.Get();
    // The rotation is in degrees, cos and sin take radians.
    float radians = GetTransform().GetRotation() * 3.14159265f / 180.0f;
    engine::Vec2 right{std::cos(radians), std::sin(radians)};
    constexpr float dt = engine::Clock::kFixedStep;
    // Both conditions count: isRight keeps the return phase going once the timer has climbed above
    // 1 again. The flag is true while the push goes left.
    if (timer >= 1.0f && !isRight)
    {
        timer -= dt;
        // Without a body the timer still runs, so the phases keep their rhythm.
        if (body)
            body->AddForce(right * value, engine::Rigidbody2D::ForceMode::Impulse);
        if (timer <= 1.0f)
            isRight = true;
    }
    else
    {
        timer += dt;
        if (body)
            body->AddForce(right * -value, engine::Rigidbody2D::ForceMode::Impulse);
        if (timer >= 3.0f)
            isRight = false;
    }
}

void BallVelocity::OnContactBegin(const engine::Collision2D& collision)
{
    engine::SceneObject* other = collision.gameObject;
    if (!other)
        return;
    // Two checks, both made: the button check runs even after the TNT switched this object off.
    if (other->tag == "Tnt")
    {
        GetSceneObject()->SetActive(false);
        SetTracedFlag(PlayerManager::isTntTriggered, "isTntTriggered", true);
    }
    if (other->tag == "RedButton")
        SetTracedFlag(PlayerManager::isRedButtonHitted, "isRedButtonHitted", true);
}

} // namespace game
