#pragma once
#include "engine/core/Math.h"
#include <memory>

class b2World;

namespace engine
{

class Collider2D;

/// The Box2D world of the engine. Box2D's callbacks only record contacts; the game's handlers run
/// after each step, in the order the contacts began.
class PhysicsWorld
{
public:
    PhysicsWorld();
    ~PhysicsWorld();
    /// One fixed step: moved transforms go to their bodies, Box2D steps, body poses come back into
    /// the transforms, then OnContactBegin / OnTriggerEnter run for the contacts that began.
    void Step(float dt);
    /// The topmost enabled collider containing the world point, or nullptr.
    Collider2D* OverlapPoint(Vec2 world) const;
    void SetGravity(Vec2 g);
    Vec2 GetGravity() const;
    b2World& GetWorld();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
