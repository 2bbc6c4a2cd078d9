/*
 * Walks a canvas's objects depth first, parents before children, and hands out each enabled widget
 * with its sorting order; Draw is one such visit. Also converts between canvas and screen pixels.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"
#include "engine/render/Screen.h"
#include <algorithm>

namespace engine
{

namespace
{
void Walk(const SceneObject& object, const Canvas& root, int base, int& index,
          const std::function<void(Widget&, int)>& visit)
{
    if (object.IsDestroyPending() || !object.IsActiveSelf())
        return;
    // A canvas below this one draws its own subtree.
    if (Canvas* c = object.GetComponent<Canvas>(); c && c != &root)
        return;
    // An object takes one index even without widgets, and all its widgets share that order. With
    // sortingOrder 2, the third object visited gets 2 * 1000 + 2 = 2002. Inactive objects were
    // left above and take no index.
    int order = base + index++;
    for (auto& component : object.GetComponents())
        if (component->IsEnabled() && !component->IsDestroyPending())
            if (auto* w = dynamic_cast<Widget*>(component.get()))
                visit(*w, order);
    for (Transform* child : object.transform.GetChildren())
        Walk(*child->GetOwner(), root, base, index, visit);
}
} // namespace

void Canvas::ForEachWidget(const std::function<void(Widget&, int)>& visit) const
{
    if (!IsActiveAndEnabled())
        return;
    int index = 0;
    Walk(*GetSceneObject(), *this, sortingOrder * kOrderStride, index, visit);
}

void Canvas::Draw(DrawList& list, const View&)
{
    ForEachWidget([&list](Widget& w, int order) { w.DrawWidget(list, order); });
}

Vec2 Canvas::CanvasToScreen(Vec2 p)
{
    // On a 1280 x 720 screen, canvas point (100, 50) becomes (740, 310).
    Vec2 screen = Screen::Size();
    return {screen.x * 0.5f + p.x, screen.y * 0.5f - p.y};
}

Vec2 Canvas::ScreenToCanvas(Vec2 s)
{
    Vec2 screen = Screen::Size();
    return {s.x - screen.x * 0.5f, screen.y * 0.5f - s.y};
}

} // namespace engine
