#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include <box2d/box2d.h>
#include <vector>

namespace engine
{

/// Box2D's listener of a world. During a step it only records the contacts that begin (and lets
/// components forget fixtures and joints that Box2D destroys with a body); after the step,
/// Dispatch runs the game's handlers, so nothing touches the world from inside a callback.
class ContactDispatcher : public b2ContactListener, public b2DestructionListener
{
public:
    void BeginContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;
    /// Runs OnContactBegin / OnTriggerEnter for the contacts recorded since the last call, in the
    /// order they began: side A's objects first, then side B's.
    void Dispatch();

private:
    struct Record
    {
        Handle a; ///< colliders, by handle: a handler may switch one off before its turn
        Handle b;
        Vec2 relativeVelocity; ///< of B relative to A
        Vec2 point;
        Vec2 normal; ///< from A towards B
        bool sensor = false;
    };
    static void Deliver(const Record& r, bool sideA);
    std::vector<Record> m_records;
};

} // namespace engine
