#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game
{

/// A sine swing about the start point along one world axis, driven by the game clock T:
/// offset = delta x sin(T x speed). The object's z stays as recorded.
class SwingMover : public engine::Behaviour
{
public:
    float delta = 1.5f;    ///< amplitude, world units
    float speed = 2.0f;    ///< radians per second of the game clock
    engine::Vec3 startPos; ///< world position before the first frame

    /// Records startPos.
    void OnStart() override;
    /// Places the object on its swing for the game clock's present value.
    void OnUpdate() override;

protected:
    explicit SwingMover(bool alongY) : m_alongY(alongY) {}

private:
    bool m_alongY;
};

/// Swings a bottle (or what carries it) to and fro along world x.
class BottleMovement : public SwingMover
{
public:
    BottleMovement() : SwingMover(false) {}
};

/// Swings a bottle (or what carries it) up and down along world y.
class BottleMovement1 : public SwingMover
{
public:
    BottleMovement1() : SwingMover(true) {}
};

} // namespace game
