#pragma once
#include "engine/core/Math.h"

namespace engine
{

class Collider2D;
class Rigidbody2D;
class SceneObject;

/// What OnContactBegin receives about a contact that began in the last physics step. The pointers
/// are valid for the duration of the handler call; store a Ref to keep one.
struct Collision2D
{
    Collider2D* collider = nullptr;    ///< the other collider
    Rigidbody2D* rigidbody = nullptr;  ///< the other collider's body; nullptr for a plain static collider
    SceneObject* gameObject = nullptr; ///< the other collider's object (read its tag here)
    Collider2D* ownCollider = nullptr; ///< this side's collider
    Vec2 relativeVelocity;             ///< the other's velocity relative to this side at the contact point,
                                       ///< measured when the contact began, before the solver
    Vec2 point;                        ///< world contact point
    Vec2 normal;                       ///< unit normal pointing from the other collider towards this one
};

} // namespace engine
