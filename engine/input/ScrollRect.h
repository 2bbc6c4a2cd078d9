#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Widget.h"

namespace engine
{

/// A horizontal scroll view. Its rectangle is the area a drag starts in; `content` is the object it
/// moves. The scroll bar's value places the content: at 0 the content stands where the scene put
/// it, at 1 it stands `travel` further left, in between in proportion. Dragging the pointer
/// sideways over the view (or its content) changes the bar's value, and a press that turns into
/// a drag clicks no button on its release.
class ScrollRect : public Widget
{
public:
    Ref<SceneObject> content;           ///< the object moved along x
    Ref<Scrollbar> horizontalScrollbar; ///< its value places the content; none leaves it where it is
    float travel =
        0.0f; ///< how far value 1 moves the content (its parent's units); 0: from its first child to its last
    float dragThreshold = 10.0f; ///< logical-screen pixels the pointer moves before a press becomes a drag

    /// The distance value 1 moves the content: `travel`, or when 0 the span of content's children.
    float GetTravel() const;

    /// Records where the content stands at value 0.
    void OnStart() override;
    /// Follows a drag that began on the view: the bar's value moves with the pointer.
    void OnUpdate() override;
    /// Places the content for the bar's value of this frame.
    void OnLateUpdate() override;
    void DrawWidget(DrawList&, int) override {}

private:
    /// Whether a press at a logical-screen point lands on this view or its content, by the UI hit test.
    bool PressLandsHere(Vec2 screenPx) const;
    float m_originX = 0.0f;   ///< content's local x at value 0
    bool m_tracking = false;  ///< a press began here and the pointer is still down
    bool m_dragging = false;  ///< that press moved past the threshold
    float m_pressX = 0.0f;    ///< pointer x at the press, then where the drag began
    float m_dragValue = 0.0f; ///< the bar's value when the drag began
};

} // namespace engine
