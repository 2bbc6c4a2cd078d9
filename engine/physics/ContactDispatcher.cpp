/*
 * Splits contact handling in two: BeginContact copies what handlers will need into records, and
 * Dispatch later turns each record into handler calls for both sides. Records hold handles, not
 * pointers, and Deliver resolves them anew for each side, so a collider destroyed by an earlier
 * handler drops out. The SayGoodbye overloads clear pointers to fixtures and joints that Box2D
 * removes along with a body.
 */
#include "engine/physics/ContactDispatcher.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine
{

static Collider2D* ColliderOf(b2Fixture* f)
{
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

void ContactDispatcher::BeginContact(b2Contact* contact)
{
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb)
        return;
    Record r;
    r.a = ca->GetHandle();
    r.b = cb->GetHandle();
    // One sensor is enough to make the whole contact a trigger for both sides.
    r.sensor = fa->IsSensor() || fb->IsSensor();
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    b2Vec2 p;
    int n = contact->GetManifold()->pointCount;
    if (n > 0)
    {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // Two touching points are averaged: (0, 0) and (2, 0) give (1, 0).
        p = n == 1 ? wm.points[0] : 0.5f * (wm.points[0] + wm.points[1]);
        r.normal = FromB2(wm.normal);
    }
    else
        p = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter()); // sensors have no manifold
    r.point = FromB2(p);
    // Velocities are taken at the contact point, so spin counts too. With B at (3, 0) and A at (1,
    // 0) the record holds (2, 0).
    r.relativeVelocity =
        FromB2(bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p));
    m_records.push_back(r);
}

void ContactDispatcher::SayGoodbye(b2Joint* joint)
{
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
        j->ForgetJoint();
}

void ContactDispatcher::SayGoodbye(b2Fixture* fixture)
{
    if (Collider2D* c = ColliderOf(fixture))
        c->ForgetFixture();
}

void ContactDispatcher::Dispatch()
{
    if (m_records.empty())
        return;
    // The loop runs over a private batch, so records added while handlers run cannot disturb it;
    // they wait for the next Dispatch.
    std::vector<Record> batch;
    batch.swap(m_records);
    for (const Record& r : batch)
    {
        Deliver(r, true);
        Deliver(r, false);
    }
    // Keep the storage for the next step.
    if (m_records.empty())
    {
        // clear() keeps the capacity. The swap back happens only while m_records is empty, since
        // otherwise new records would end up in batch and be lost with it.
        batch.clear();
        m_records.swap(batch);
    }
}

void ContactDispatcher::Deliver(const Record& r, bool sideA)
{
    auto* self = static_cast<Collider2D*>(ObjectTable::Get().Resolve(sideA ? r.a : r.b));
    auto* other = static_cast<Collider2D*>(ObjectTable::Get().Resolve(sideA ? r.b : r.a));
    // Only the receiving side must be active and enabled; the other collider may have been
    // switched off meanwhile and is still reported, as long as its handle resolves.
    if (!self || !other || !self->IsActiveAndEnabled() || self->GetSceneObject()->IsDestroyPending())
        return;
    SceneObject* receivers[2] = {self->GetSceneObject(), nullptr};
    // For a collider on a child of the body's object both objects are told; when they are the same
    // object it is told once.
    if (Rigidbody2D* rb = self->GetAttachedRigidbody(); rb && rb->GetSceneObject() != receivers[0])
        receivers[1] = rb->GetSceneObject();
    Collision2D collision;
    if (!r.sensor)
    {
        collision.collider = other;
        collision.rigidbody = other->GetAttachedRigidbody();
        collision.gameObject = other->GetSceneObject();
        collision.ownCollider = self;
        collision.relativeVelocity = sideA ? r.relativeVelocity : r.relativeVelocity * -1.0f;
        collision.point = r.point;
        // The record's normal runs from A to B, but a handler expects it to point towards itself.
        // A recorded (0, 1) reaches A as (0, -1) and B unchanged.
        collision.normal = sideA ? r.normal * -1.0f : r.normal;
    }
    for (SceneObject* o : receivers)
    {
        if (!o)
            continue;
        // By index and with a check per call: a handler may add components, switch any off or
        // destroy the object.
        const auto& components = o->GetComponents();
        for (size_t i = 0; i < components.size() && !o->IsDestroyPending(); ++i)
        {
            Component* c = components[i].get();
            if (!Lifecycle::IsEnableDelivered(*c) || c->IsDestroyPending())
                continue;
            if (r.sensor)
                c->OnTriggerEnter(*other);
            else
                c->OnContactBegin(collision);
        }
    }
}

} // namespace engine
