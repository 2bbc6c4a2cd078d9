#include "game/targets/TntManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/level/GameManager.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/targets/FlagTrace.h"
#include "game/targets/PlayerManager.h"

namespace game
{

void TntManager::OnCreate()
{
    s = PlayerPrefManager::GetCurrentActiveChapter();
}

void TntManager::OnUpdate()
{
    Explosion();
}

void TntManager::Explosion()
{
    if (!PlayerManager::isTntTriggered)
        return;
    if (engine::SceneObject* blast = explodePrefab.Get())
        blast->SetActive(true);
    else
        engine::Log::Line("TntManager on '" + GetSceneObject()->GetPath() +
                          "' has no explodePrefab; no blast");
    if (engine::SceneObject* effect = explosionEffect.Get())
        effect->SetActive(true);
    else
        engine::Log::Line("TntManager on '" + GetSceneObject()->GetPath() +
                          "' has no explosionEffect; no effect");
    GetSceneObject()->SetActive(false);
    // Scheduled calls outlive the deactivation just above, so the blast still goes after 0.2 s.
    Invoke("DisableDelayOfExplode", 0.2f);
    SetTracedFlag(PlayerManager::isTntTriggered, "isTntTriggered", false);
    // Told at the moment it goes off: a flag polled by the level controller was cleared here
    // before the controller's frame step could see it, whatever came first in the scene.
    if (GameManager* level = GetScene().FindObjectOfType<GameManager>())
        level->TntExploded();
}

void TntManager::DisableDelayOfExplode()
{
    if (engine::SceneObject* blast = explodePrefab.Get())
        blast->SetActive(false);
}

} // namespace game
