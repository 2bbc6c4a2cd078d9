/*
 * Destroys the overlay that carries this component, unless its destruction is already pending.
 */
#include "game/ads/CloseOverlay.h"
#include "engine/core/Scene.h"

namespace game
{

void CloseOverlay::Close()
{
    engine::SceneObject* self = GetSceneObject();
    if (self && self->GetScene() && !self->IsDestroyPending())
        self->GetScene()->Destroy(self);
}

} // namespace game
