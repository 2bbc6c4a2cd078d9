/*
 * Turns a screen point into the widget on top, then turns that widget into the object that should
 * react to a press. The two steps are separate because the widget hit, such as a label, is often a
 * child of the object carrying the Button.
 */
#include "engine/ui/UiRaycast.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

namespace engine
{

Widget* RaycastUi(const Scene& scene, Vec2 screenPx)
{
    // The same walk as drawing: the last widget hit at the highest order is the one on top.
    Widget* best = nullptr;
    // Has no meaning until `best` is set; the !best test below lets a first hit with a negative
    // order win.
    int bestOrder = 0;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>())
        canvas->ForEachWidget(
            [&](Widget& w, int order)
            {
                // With >=, a later widget at an equal order replaces the earlier one: hits at
                // orders 0, 5, 5, 3 leave the second 5. The point test comes last, so it is
                // skipped for widgets that could not win.
                if (w.raycastTarget && (!best || order >= bestOrder) && w.ContainsScreenPoint(screenPx))
                    best = &w, bestOrder = order;
            });
    return best;
}

SceneObject* FindPointerHandler(Widget& hit)
{
    // A disabled handler is passed over and the search goes on to the parents.
    auto takes = [](Component* c) { return c && c->IsActiveAndEnabled(); };
    for (Transform* t = &hit.GetTransform(); t; t = t->GetParent())
    {
        SceneObject* o = t->GetOwner();
        if (takes(o->GetComponent<Button>()) || takes(o->GetComponent<PointerEvents>()))
            return o;
        // The canvas object has had its own handlers tested by now; nothing above it is
        // considered.
        if (o->GetComponent<Canvas>())
            break;
    }
    return nullptr;
}

} // namespace engine
