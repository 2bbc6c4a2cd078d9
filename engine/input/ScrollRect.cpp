/*
 * Turns a sideways drag into a scroll bar value, and that value into the content's position.
 * OnUpdate only writes the bar and OnLateUpdate only reads it, so the content follows the bar
 * whoever changed it. Both measure with GetTravel, which keeps the content moving at the pointer's
 * pace.
 */
#include "engine/input/ScrollRect.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiRaycast.h"
#include <cmath>

namespace engine
{

namespace
{
/// Whether `t` is `root` or below it.
bool IsWithin(const Transform* t, const Transform* root)
{
    for (; t; t = t->GetParent())
        if (t == root)
            return true;
    return false;
}
} // namespace

float ScrollRect::GetTravel() const
{
    if (travel != 0.0f)
        return travel;
    SceneObject* c = content.Get();
    if (!c || c->transform.GetChildCount() < 2)
        return 0.0f;
    const Transform& t = c->transform;
    // First and last go by child order, not by position. Children at 0, 300 and 600 under a
    // content scale of 0.5 give 600 * 0.5 = 300.
    float span = t.GetChild(t.GetChildCount() - 1)->localPosition.x - t.GetChild(0)->localPosition.x;
    return span * t.localScale.x;
}

void ScrollRect::OnStart()
{
    if (SceneObject* c = content.Get())
        m_originX = c->transform.localPosition.x;
}

bool ScrollRect::PressLandsHere(Vec2 screenPx) const
{
    Widget* hit = RaycastUi(GetScene(), screenPx);
    if (!hit)
        return false;
    SceneObject* c = content.Get();
    // The content is tested separately because it need not be a child of this view.
    return IsWithin(&hit->GetTransform(), &GetTransform()) ||
           (c && IsWithin(&hit->GetTransform(), &c->transform));
}

void ScrollRect::OnUpdate()
{
    InputSystem& input = GetScene().GetInput();
    if (!input.IsHeld())
    {
        m_tracking = m_dragging = false;
        return;
    }
    float x = input.GetPosition().x;
    // Only a press made this frame can start tracking, so a pointer that slides in while already
    // held does not scroll.
    if (input.WasPressedThisFrame() && !m_tracking && PressLandsHere(input.GetPosition()))
        m_tracking = true, m_dragging = false, m_pressX = x;
    Scrollbar* bar = horizontalScrollbar.Get();
    if (!m_tracking || !bar)
        return;
    if (!m_dragging && std::fabs(x - m_pressX) > dragThreshold)
    {
        // From here the press is a drag: it moves the view from this point on and clicks nothing.
        m_dragging = true, m_pressX = x, m_dragValue = bar->value;
        input.CancelClick();
    }
    SceneObject* c = content.Get();
    float span = GetTravel();
    if (!m_dragging || !c || span == 0.0f)
        return;
    // Screen pixels into the units of the content's parent, in which it moves.
    Transform* parent = c->transform.GetParent();
    float scale = parent ? parent->GetLossyScale().x : 1.0f;
    float moved = scale != 0.0f ? (x - m_pressX) / scale : 0.0f;
    // Moving left raises the value: 100 pixels left at scale 2 is -50 units, and with a span of
    // 200 the value grows by 0.25.
    bar->SetValue(m_dragValue - moved / span);
}

void ScrollRect::OnLateUpdate()
{
    SceneObject* c = content.Get();
    Scrollbar* bar = horizontalScrollbar.Get();
    // Computed from the stored origin each frame, so no error builds up.
    if (c && bar)
        c->transform.localPosition.x = m_originX - bar->value * GetTravel();
}

} // namespace engine
