/*
 * Counts a message's display time down in unscaled frame time, once per OnUpdate.
 */
#include "engine/ui/Notice.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"

namespace engine
{

void Notice::Show()
{
    // Set before activation, so the object does not come on with a spent count.
    m_remaining = seconds;
    GetSceneObject()->SetActive(true);
}

void Notice::Hide()
{
    m_remaining = 0.0f;
    GetSceneObject()->SetActive(false);
}

void Notice::OnUpdate()
{
    m_remaining -= GetScene().GetClock().UnscaledDeltaTime();
    if (m_remaining <= 0.0f)
        Hide();
}

} // namespace engine
