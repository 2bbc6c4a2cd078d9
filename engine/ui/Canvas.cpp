#include "engine/ui/Canvas.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"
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
    return {kScreenWidth * 0.5f + p.x, kScreenHeight * 0.5f - p.y};
}

Vec2 Canvas::ScreenToCanvas(Vec2 s)
{
    return {s.x - kScreenWidth * 0.5f, kScreenHeight * 0.5f - s.y};
}

Vec2 Canvas::WindowToScreen(Vec2 windowPx, Vec2 windowSize)
{
    if (windowSize.x <= 0.0f || windowSize.y <= 0.0f)
        return windowPx;
    float scale = std::min(windowSize.x / kScreenWidth, windowSize.y / kScreenHeight);
    Vec2 bars{(windowSize.x - kScreenWidth * scale) * 0.5f, (windowSize.y - kScreenHeight * scale) * 0.5f};
    return {(windowPx.x - bars.x) / scale, (windowPx.y - bars.y) / scale};
}

} // namespace engine
