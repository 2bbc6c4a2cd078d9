/*
 * Each time its object is enabled, gives the dynamic bodies within a circle one impulse away from
 * the centre, weakening linearly with distance, plus an upward share.
 */
#include "game/targets/BlastForce.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include <algorithm>
#include <vector>

namespace game
{

void BlastForce::OnEnable()
{
    engine::Vec2 centre = GetTransform().GetPosition().XY();
    std::vector<engine::Rigidbody2D*> pushed;
    for (engine::Collider2D* c :
         engine::OverlapCircleAll(GetScene().GetPhysics(), centre, radius))
    {
        // The query yields colliders, so a body with several of them can turn up repeatedly;
        // `pushed` limits it to one impulse.
        engine::Rigidbody2D* body = c->GetAttachedRigidbody();
        if (!body || body->GetBodyType() != engine::Rigidbody2D::BodyType::Dynamic ||
            std::find(pushed.begin(), pushed.end(), body) != pushed.end())
            continue;
        pushed.push_back(body);
        engine::Vec2 away = body->GetPosition() - centre;
        float distance = away.Length();
        // Something right on the centre is thrown straight up.
        engine::Vec2 direction = distance > 0.0f ? away * (1.0f / distance) : engine::Vec2{0.0f, 1.0f};
        // With force 10, radius 4 and distance 1 the push is 10 * 0.75 = 7.5. The clamp gives 0 to
        // a body whose collider reaches into the circle while its position lies outside.
        float push = force * std::clamp(1.0f - distance / radius, 0.0f, 1.0f);
        body->AddForce(direction * push + engine::Vec2{0.0f, lift * push},
                       engine::Rigidbody2D::ForceMode::Impulse);
    }
}

} // namespace game
