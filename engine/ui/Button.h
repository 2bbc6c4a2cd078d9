#pragma once
#include "engine/core/Binding.h"
#include "engine/ui/Widget.h"
#include <vector>

namespace engine
{

/// A control that calls its `onClick` bindings when pressed and released over it. It draws
/// nothing itself: an Image on the same object is its look, tinted by the button's state
/// (dimmed while not interactable).
class Button : public Widget
{
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};  ///< tint while held down
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f}; ///< tint while not interactable

    /// Clicks as a player would: when active, enabled and interactable, traces a "click" event
    /// and calls `onClick` in order; otherwise does nothing.
    void Click();
    /// Switches clicking on or off.
    void SetInteractable(bool on) { interactable = on; }
    /// The tint for the button's look in its current state.
    Color GetTint() const;

    void DrawWidget(DrawList&, int) override {}

    // Engine-internal: the pointer went down on this button and is not yet up.
    bool m_held = false;
};

} // namespace engine
