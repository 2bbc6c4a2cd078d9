#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine
{

class Canvas;

/// Base of every UI widget. A widget lives on an object below a Canvas; its rectangle is the
/// object's world position (canvas pixels, origin at the screen centre, y up) plus or minus half
/// of `size` times the object's world scale, turned by the object's world rotation; a ScreenAnchor
/// above it moves it with an edge or corner of a screen wider or taller than the design area.
class Widget : public Component
{
public:
    Vec2 size{100.0f, 100.0f}; ///< content setting, canvas pixels at scale 1
    bool raycastTarget = true; ///< takes part in pointer hit tests (and blocks what lies below)

    /// The nearest Canvas on this object or a parent, or nullptr.
    Canvas* GetCanvas() const;
    /// The rectangle's centre in logical-screen pixels (origin top-left, y down).
    Vec2 GetScreenCenter() const;
    /// The rectangle's size in logical-screen pixels (world scale applied).
    Vec2 GetScreenSize() const;
    /// Whether a logical-screen point lies inside the (possibly turned) rectangle.
    bool ContainsScreenPoint(Vec2 screenPx) const;

    /// Adds this widget's draw items (UI layer) at the sorting order its canvas gives it.
    virtual void DrawWidget(DrawList& list, int order) = 0;

protected:
    /// A draw item covering the widget's rectangle, on the UI layer at `order`.
    DrawItem MakeItem(DrawItem::Kind kind, int order) const;
};

/// Component-wise product of two colours.
inline Color Multiply(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace engine
