/*
 * Counts ball contacts, changing the sprite on a hit and handing over to the shared BreakObstacle
 * on the second.
 */
#include "game/targets/CrateManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/targets/BrokenForm.h"

namespace game
{

void CrateManager::OnStart()
{
    crateCounter = 0;
}

void CrateManager::OnContactBegin(const engine::Collision2D& collision)
{
    if (!collision.gameObject || collision.gameObject->tag != "Player")
        return;
    crateCounter += 1;
    if (auto* look = GetSceneObject()->GetComponent<engine::SpriteRenderer>())
        look->sprite = crackedSprite;
    if (crateCounter == 2)
    {
        BreakObstacle(*GetSceneObject(), "CrateManager");
        // A crate that is switched on again needs two new hits to break.
        crateCounter = 0;
    }
}

} // namespace game
