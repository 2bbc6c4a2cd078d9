#include "engine/render/Camera.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"

namespace engine
{

View Camera::GetView() const
{
    View v;
    v.cameraCenter = GetTransform().GetPosition().XY() + lookOffset;
    // A zero or negative size would divide by zero in the view; keep a sane minimum.
    v.orthographicSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return v;
}

View Camera::GetDrawView() const
{
    View v = GetView();
    v.cameraCenter = v.cameraCenter + shakeOffset;
    return v;
}

Vec3 Camera::ScreenToWorld(Vec2 screenPx) const
{
    Vec2 w = GetView().ScreenToWorld(screenPx);
    return {w.x, w.y, 0.0f};
}

Vec2 Camera::WorldToScreen(Vec3 world) const
{
    return GetView().WorldToScreen(world.XY());
}

Camera* Camera::Main(const Scene& scene)
{
    return scene.FindObjectOfType<Camera>();
}

} // namespace engine
