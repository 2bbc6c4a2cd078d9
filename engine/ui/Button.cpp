/*
 * Checks and traces a click before its bindings run, and picks the tint, where the disabled colour
 * wins over the held one.
 */
#include "engine/ui/Button.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"

namespace engine
{

void Button::Click()
{
    if (!interactable || !IsActiveAndEnabled() || IsDestroyPending())
        return;
    Trace::Get().Event("click", {{"path", GetSceneObject()->GetPath()}});
    InvokeAll(onClick);
}

Color Button::GetTint() const
{
    if (!interactable)
        return disabledColor;
    return m_held ? pressedColor : Color{};
}

} // namespace engine
