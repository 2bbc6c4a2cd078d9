#pragma once
#include "engine/core/Math.h"
#include <cstdint>
#include <memory>

class b2World;
class b2Body;

namespace engine
{

class SceneObject;

class Collider2D;
class Rigidbody2D;
class Joint2D;

/// The Box2D world of the engine. Box2D's callbacks only record contacts; the game's handlers run
/// after each step, in the order the contacts began.
class PhysicsWorld
{
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world the scene of `object` was given, or nullptr (no scene, or one without physics).
    static PhysicsWorld* Of(const SceneObject* object);

    /// One fixed step: moved transforms go to their bodies, Box2D steps, body poses come back into
    /// the transforms, then OnContactBegin / OnTriggerEnter run for the contacts that began.
    void Step(float dt);
    /// How many steps the world has taken (for measuring tools).
    uint64_t StepCount() const { return m_steps; }
    /// The topmost enabled collider containing the world point (the one created last), or nullptr.
    Collider2D* OverlapPoint(Vec2 world) const;
    /// World gravity in units per second squared (default 0, -9.81).
    void SetGravity(Vec2 g);
    Vec2 GetGravity() const;
    /// The Box2D world itself, for engine code that needs more than the components offer.
    b2World& GetWorld();

    // Engine-internal: the physics components that hold Box2D objects of this world, so that the
    // step can sync them and so that they forget the world if it goes first.
    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void Register(Joint2D* joint);
    void Unregister(Joint2D* joint);
    /// A static body without fixtures at the origin: the other end of joints with no connected body.
    b2Body* GetGroundBody();

private:
    void SyncBeforeStep();
    void SyncAfterStep();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    uint64_t m_steps = 0;
};

} // namespace engine
