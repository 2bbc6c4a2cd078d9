#include "engine/physics/TransformSync.h"
#include "engine/core/Transform.h"
#include <box2d/box2d.h>

namespace engine
{

void SyncedPose::Remember(const Transform& t)
{
    position = t.GetPosition().XY();
    rotation = t.GetRotation();
}

bool MoveBodyToTransform(const Transform& t, SyncedPose& synced, b2Body& body)
{
    Vec3 p = t.GetPosition();
    float r = t.GetRotation();
    if (p.x == synced.position.x && p.y == synced.position.y && r == synced.rotation)
        return false;
    // An unturned transform keeps the body's own angle, which degrees and back would round.
    float angle = r == synced.rotation ? body.GetAngle() : r * kDegToRad;
    body.SetTransform({p.x, p.y}, angle);
    synced = {p.XY(), r};
    return true;
}

} // namespace engine
