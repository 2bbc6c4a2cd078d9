/*
 * Keeps a collider's fixture on one of two bodies: that of the nearest Rigidbody2D, or a static
 * body the collider owns. Enabling attaches it and disabling takes it out, except that an owned
 * body is only switched off together with its fixture. Detach runs before Attach on every rejoin,
 * so there is at most one fixture. The world is looked up on the first attach and kept until
 * ForgetWorld.
 */
#include "engine/physics/Collider2D.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include <box2d/box2d.h>

namespace engine
{

static uint64_t s_nextSerial = 1;

Collider2D::Collider2D() : m_serial(s_nextSerial++) {}

Collider2D::~Collider2D()
{
    // Detach asks the fixture for its body, so it runs while that body exists, and the world is
    // needed until the last line. After ForgetWorld the pointers are null and nothing here reaches
    // Box2D.
    Detach();
    DestroyOwnBody();
    if (m_world)
        m_world->Unregister(this);
}

void Collider2D::OnEnable()
{
    // A static body of our own that was switched off comes back as it was, unless there is now
    // a body to join.
    if (m_ownBody && m_fixture && !GetSceneObject()->GetComponentInParent<Rigidbody2D>())
    {
        // Switched on first, because PullTransform returns early for a disabled body and would
        // miss moves made while off.
        m_ownBody->SetEnabled(true);
        PullTransform();
        return;
    }
    Reattach();
}

void Collider2D::OnDisable()
{
    // The fixture stays on the disabled body, so m_fixture alone does not mean the collider is on;
    // OverlapPoint asks the body as well.
    if (m_ownBody)
        m_ownBody->SetEnabled(false);
    else
        Detach();
}

void Collider2D::Reattach()
{
    Detach();
    Attach();
}

void Collider2D::Attach()
{
    if (!m_world)
    {
        m_world = PhysicsWorld::Of(GetSceneObject());
        if (!m_world)
            return;
        m_world->Register(this);
    }
    Transform& t = GetTransform();
    Vec3 s = t.GetLossyScale();
    Vec2 scale{s.x, s.y};
    Rigidbody2D* rb = GetSceneObject()->GetComponentInParent<Rigidbody2D>();
    b2Body* body = rb ? rb->EnsureBody() : nullptr;
    // A body's frame has no scale, so the offset takes it here: offset (1, 0) at scale (2, 1)
    // becomes (2, 0).
    Vec2 center{offset.x * scale.x, offset.y * scale.y};
    float angle = 0.0f;
    if (body)
    {
        DestroyOwnBody();
        if (rb->GetSceneObject() != GetSceneObject())
        {
            // On a child: place the shape where the child is, in the body's frame.
            Vec3 w = t.TransformPoint({offset.x, offset.y, 0.0f});
            center = FromB2(body->GetLocalPoint({w.x, w.y}));
            // Only the turn relative to the body counts: a child at 90 degrees on a body at 30
            // gives 60, in radians.
            angle = t.GetRotation() * kDegToRad - body->GetAngle();
        }
    }
    else
    {
        // Also reached when a Rigidbody2D exists but EnsureBody gave no body; the collider then
        // counts as plain static.
        rb = nullptr;
        if (!m_ownBody)
        {
            b2BodyDef def;
            def.type = b2_staticBody;
            Vec3 p = t.GetPosition();
            def.position = {p.x, p.y};
            def.angle = t.GetRotation() * kDegToRad;
            m_ownBody = m_world->GetWorld().CreateBody(&def);
            m_synced.Remember(t);
        }
        m_ownBody->SetEnabled(true);
        body = m_ownBody;
    }
    b2FixtureDef def;
    def.density = density;
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    // ContactDispatcher and OverlapCircleAll get from a fixture back to its collider through this
    // pointer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_fixture = CreateFixture(*body, def, center, angle, scale);
    m_rigidbody = rb;
    if (rb)
        rb->OnColliderAttached(this);
}

void Collider2D::Detach()
{
    if (!m_fixture)
        return;
    b2Fixture* f = m_fixture;
    // Cleared before the calls below, so a nested Detach finds nothing left to do.
    m_fixture = nullptr;
    f->GetBody()->DestroyFixture(f);
    if (Rigidbody2D* rb = m_rigidbody)
    {
        m_rigidbody = nullptr;
        rb->OnColliderDetached(this);
    }
}

void Collider2D::DestroyOwnBody()
{
    if (!m_ownBody)
        return;
    b2Body* b = m_ownBody;
    m_ownBody = nullptr;
    m_world->GetWorld().DestroyBody(b);
}

void Collider2D::ForgetFixture()
{
    m_fixture = nullptr;
    m_rigidbody = nullptr;
}

void Collider2D::PullTransform()
{
    if (!m_ownBody || !m_ownBody->IsEnabled())
        return;
    // The body turns only with the transform, so an unturned transform finds the same angle.
    MoveBodyToTransform(GetTransform(), m_synced, *m_ownBody);
}

bool Collider2D::OverlapPoint(Vec2 world) const
{
    return m_fixture && m_fixture->GetBody()->IsEnabled() && m_fixture->TestPoint(engine::ToB2(world));
}

void Collider2D::ForgetWorld()
{
    m_fixture = nullptr;
    m_ownBody = nullptr;
    m_rigidbody = nullptr;
    m_world = nullptr;
}

} // namespace engine
