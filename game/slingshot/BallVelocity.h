#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine
{
class Rigidbody2D;
} // namespace engine

namespace game
{

/// A body that pushes itself to and fro along its own right-hand axis with an impulse every
/// physics step, and that sets off TNT and red buttons it touches as a shot ball does.
///
/// The push turns when the phase timer reaches or passes its end: phase A counts it down from 3
/// to 1 pushing right, phase B back up to 3 pushing left, so the body is pushed 2 s one way and
/// 2 s the other, in turn. (Tested for exact equality with 1 and 3, a 0.02 s step never meets
/// the ends and the phases would alternate every step from the first dip below 1.)
class BallVelocity : public engine::Behaviour
{
public:
    engine::Ref<engine::Rigidbody2D> rb;
    float value = 0.0f;   ///< size of each impulse
    float timer = 3.0f;   ///< phase timer, seconds
    bool isRight = false; ///< set when phase A ends, cleared when phase B ends

    /// Takes the own body; timer 3, isRight false.
    void OnStart() override;
    /// One impulse along (phase A) or against (phase B) the right-hand axis; none on main level 86.
    void OnFixedUpdate() override;
    /// "Tnt": the object switches off and isTntTriggered is raised; "RedButton": isRedButtonHitted.
    void OnContactBegin(const engine::Collision2D& collision) override;
};

} // namespace game
