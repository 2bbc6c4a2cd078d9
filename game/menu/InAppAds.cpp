#include "game/menu/InAppAds.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

namespace game
{

void InAppAds::OnCreate()
{
    if (engine::Engine::Current().GetDevice().random.Range(0, 2) == 1)
        GetSceneObject()->SetActive(false);
}

void InAppAds::OpenLink()
{
    // Content promises at least one link; a promotion without one stays a dead control.
    if (GameLinks.empty())
    {
        engine::Log::Line("InAppAds '" + GetSceneObject()->GetPath() + "' has no link to open");
        return;
    }
    engine::Engine::Current().GetDevice().OpenURL(GameLinks[0]);
}

} // namespace game
