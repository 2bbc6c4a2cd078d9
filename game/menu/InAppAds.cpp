#include "game/menu/InAppAds.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"

namespace game
{

void InAppAds::OnCreate()
{
    if (GetScene().GetDevice().random.Range(0, 2) == 1)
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
    GetScene().GetDevice().OpenURL(GameLinks[0]);
}

} // namespace game
