/*
 * Passes show, hide and toggle requests to SetActive of its own object, Toggle with the opposite
 * of IsActiveSelf.
 */
#include "engine/ui/ActiveToggle.h"
#include "engine/core/SceneObject.h"

namespace engine
{

void ActiveToggle::Show()
{
    GetSceneObject()->SetActive(true);
}

void ActiveToggle::Hide()
{
    GetSceneObject()->SetActive(false);
}

void ActiveToggle::Toggle()
{
    GetSceneObject()->SetActive(!GetSceneObject()->IsActiveSelf());
}

} // namespace engine
