/*
 * Casts a UI ray at the button's centre; the widget hit may be another one, as long as its pointer
 * handler is the button's object.
 */
#include "engine/ui/ButtonReach.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRaycast.h"

namespace engine
{

bool IsReachable(const Scene& scene, const Button& button)
{
    if (!button.interactable || !button.IsActiveAndEnabled() || button.IsDestroyPending())
        return false;
    Widget* hit = RaycastUi(scene, button.GetScreenCenter());
    return hit && FindPointerHandler(*hit) == button.GetSceneObject();
}

} // namespace engine
