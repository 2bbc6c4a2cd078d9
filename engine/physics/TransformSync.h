#pragma once
#include "engine/core/Math.h"

class b2Body;

namespace engine
{

class Transform;

/// The transform's world pose at the last sync with a body, which Rigidbody2D and a collider's own
/// static body keep: a difference means game code moved the transform since.
struct SyncedPose
{
    Vec2 position;
    float rotation = 0.0f; ///< degrees

    void Remember(const Transform& t);
};

/// Before a step: moves `body` to the transform when game code moved it since `synced`, which then
/// holds the new pose. False when the transform has not moved.
bool MoveBodyToTransform(const Transform& t, SyncedPose& synced, b2Body& body);

} // namespace engine
