/*
 * Runs the Box2D simulation and keeps the components' transforms in step with it. Components
 * register raw pointers here: before a step all three lists carry game-side changes into Box2D,
 * afterwards the rigidbodies alone copy poses back. The world does not own the components, so
 * components unregister when they go, and the world calls ForgetWorld on those left when it goes
 * first.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Scene.h"
#include <algorithm>
#include <box2d/box2d.h>

namespace engine
{

struct PhysicsWorld::Impl
{
    ContactDispatcher contacts; // outlives the world that calls it
    b2World world{b2Vec2(0.0f, -9.81f)};
    b2Body* ground = nullptr;
    // In registration order, so that syncing is the same from run to run.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Joint2D*> joints;
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>())
{
    m_impl->world.SetContactListener(&m_impl->contacts);
    m_impl->world.SetDestructionListener(&m_impl->contacts);
}

// Runs while m_impl still exists, so the components drop their Box2D pointers before the bodies
// behind them are freed.
PhysicsWorld::~PhysicsWorld()
{
    for (Rigidbody2D* b : m_impl->bodies)
        b->ForgetWorld();
    for (Collider2D* c : m_impl->colliders)
        c->ForgetWorld();
    for (Joint2D* j : m_impl->joints)
        j->ForgetWorld();
}

PhysicsWorld* PhysicsWorld::Of(const SceneObject* object)
{
    Scene* scene = object ? object->GetScene() : nullptr;
    return scene ? scene->Services().physics : nullptr;
}

void PhysicsWorld::Step(float dt)
{
    ++m_steps;
    SyncBeforeStep();
    m_impl->world.Step(dt, kVelocityIterations, kPositionIterations);
    SyncAfterStep();
    // Comes after Step has returned because Box2D is locked while stepping and cannot create or
    // destroy bodies then; the transforms already hold the new poses.
    m_impl->contacts.Dispatch();
}

// The loops walk the vectors directly, so nothing called from them may register or unregister a
// component: that would invalidate the iterators.
void PhysicsWorld::SyncBeforeStep()
{
    for (Rigidbody2D* b : m_impl->bodies)
        b->PullTransform();
    for (Collider2D* c : m_impl->colliders)
        c->PullTransform();
    for (Joint2D* j : m_impl->joints)
    {
        j->KeepSolvable();
        j->BeforeStep();
    }
}

void PhysicsWorld::SyncAfterStep()
{
    for (Rigidbody2D* b : m_impl->bodies)
        b->PushTransform();
}

namespace
{
struct PointQuery : b2QueryCallback
{
    b2Vec2 point;
    Collider2D* best = nullptr;
    bool ReportFixture(b2Fixture* f) override
    {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // The query compares only padded bounding boxes, so TestPoint decides whether the shape
        // itself holds the point. Of hits with serials 3, 7 and 5, the one with 7 stays in best.
        if (c && !c->GetSceneObject()->IsDestroyPending() && f->TestPoint(point) &&
            (!best || c->GetSerial() > best->GetSerial()))
            best = c;
        // True continues the query; stopping early could miss a higher serial.
        return true;
    }
};
} // namespace

Collider2D* PhysicsWorld::OverlapPoint(Vec2 world) const
{
    PointQuery q;
    q.point = ToB2(world);
    b2AABB box;
    box.lowerBound = q.point - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = q.point + b2Vec2(b2_linearSlop, b2_linearSlop);
    m_impl->world.QueryAABB(&q, box);
    return q.best;
}

void PhysicsWorld::SetGravity(Vec2 g)
{
    m_impl->world.SetGravity(ToB2(g));
}
Vec2 PhysicsWorld::GetGravity() const
{
    return FromB2(m_impl->world.GetGravity());
}
b2World& PhysicsWorld::GetWorld()
{
    return m_impl->world;
}

b2Body* PhysicsWorld::GetGroundBody()
{
    // Made on first use: a default b2BodyDef is static and at the origin. The Box2D world owns the
    // body.
    if (!m_impl->ground)
    {
        b2BodyDef def;
        m_impl->ground = m_impl->world.CreateBody(&def);
    }
    return m_impl->ground;
}

void PhysicsWorld::Register(Rigidbody2D* body)
{
    m_impl->bodies.push_back(body);
}
void PhysicsWorld::Unregister(Rigidbody2D* body)
{
    std::erase(m_impl->bodies, body);
}
void PhysicsWorld::Register(Collider2D* collider)
{
    m_impl->colliders.push_back(collider);
}
void PhysicsWorld::Unregister(Collider2D* collider)
{
    std::erase(m_impl->colliders, collider);
}
void PhysicsWorld::Register(Joint2D* joint)
{
    m_impl->joints.push_back(joint);
}
void PhysicsWorld::Unregister(Joint2D* joint)
{
    std::erase(m_impl->joints, joint);
}

} // namespace engine
