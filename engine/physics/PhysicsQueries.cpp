#include "engine/physics/PhysicsQueries.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include <algorithm>
#include <box2d/box2d.h>

namespace engine
{

namespace
{
struct CircleQuery : b2QueryCallback
{
    b2CircleShape circle;
    b2Transform at;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override
    {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (!c || c->GetSceneObject()->IsDestroyPending())
            return true;
        // The tree reports bounding boxes; keep only shapes that really touch the circle.
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(&circle, 0, f->GetShape(), i, at, f->GetBody()->GetTransform()))
            {
                found.push_back(c);
                break;
            }
        return true;
    }
};
} // namespace

std::vector<Collider2D*> OverlapCircleAll(PhysicsWorld& world, Vec2 center, float radius)
{
    CircleQuery q;
    q.circle.m_radius = radius > 0.0f ? radius : 0.0f;
    q.at.Set(ToB2(center), 0.0f);
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(q.circle.m_radius, q.circle.m_radius);
    box.upperBound = ToB2(center) + b2Vec2(q.circle.m_radius, q.circle.m_radius);
    world.GetWorld().QueryAABB(&q, box);
    // The tree's order depends on its balancing; creation order is the same on every run.
    std::sort(q.found.begin(), q.found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->GetSerial() < b->GetSerial(); });
    return q.found;
}

} // namespace engine
