#include "engine/physics/PhysicsWorld.h"
#include <box2d/box2d.h>

namespace engine
{

struct PhysicsWorld::Impl
{
    b2World world{b2Vec2(0.0f, -9.81f)};
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float dt) { m_impl->world.Step(dt, 8, 3); }
Collider2D* PhysicsWorld::OverlapPoint(Vec2) const { return nullptr; }
void PhysicsWorld::SetGravity(Vec2 g) { m_impl->world.SetGravity(b2Vec2(g.x, g.y)); }
Vec2 PhysicsWorld::GetGravity() const
{
    b2Vec2 g = m_impl->world.GetGravity();
    return {g.x, g.y};
}
b2World& PhysicsWorld::GetWorld() { return m_impl->world; }

} // namespace engine
