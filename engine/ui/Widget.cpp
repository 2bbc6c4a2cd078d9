/*
 * Computes a widget's rectangle in screen pixels from its transform, its `size` and any
 * ScreenAnchor. Hit tests and draw items both take it from GetScreenCenter and GetScreenSize, so
 * what is drawn and what can be touched stay in step.
 */
#include "engine/ui/Widget.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenAnchor.h"
#include <cmath>

namespace engine
{

Canvas* Widget::GetCanvas() const
{
    return GetSceneObject()->GetComponentInParent<Canvas>();
}

Vec2 Widget::GetScreenCenter() const
{
    const Transform& t = GetTransform();
    // The anchor shift is added in canvas space, before the conversion turns y downwards.
    return Canvas::CanvasToScreen(t.GetPosition().XY() + ScreenAnchor::ShiftFor(t));
}

Vec2 Widget::GetScreenSize() const
{
    const Transform& t = GetTransform();
    Vec3 s = t.GetLossyScale();
    // Mirroring by a negative scale must not give a negative size, or the point test could never
    // succeed.
    Vec2 scaled{std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
    return scaled + ScreenAnchor::GrowthFor(t, scaled);
}

bool Widget::ContainsScreenPoint(Vec2 screenPx) const
{
    // Into the rectangle's own axes: screen y points down, so the turn is mirrored.
    Vec2 d = screenPx - GetScreenCenter();
    // Example: a 100 x 20 widget turned by 90 degrees, point 40 px below its centre: d = (0, 40)
    // becomes local (-40, 0), inside the half size (50, 10). Points exactly on an edge count as
    // inside.
    float r = GetTransform().GetRotation() * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    Vec2 local{c * d.x - s * d.y, s * d.x + c * d.y};
    Vec2 half = GetScreenSize() * 0.5f;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
}

DrawItem Widget::MakeItem(DrawItem::Kind kind, int order) const
{
    DrawItem item;
    item.kind = kind;
    item.layer = 1;
    item.order = order;
    item.center = GetScreenCenter();
    item.size = GetScreenSize();
    item.rotation = GetTransform().GetRotation();
    return item;
}

} // namespace engine
