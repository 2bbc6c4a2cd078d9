/*
 * Unparents the object on contact with something tagged "Player" or "Bottle", leaving it in place
 * in the world.
 */
#include "game/targets/BottleController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision2D.h"

namespace game
{

void BottleController::OnContactBegin(const engine::Collision2D& collision)
{
    engine::SceneObject* other = collision.gameObject;
    if (other && (other->tag == "Player" || other->tag == "Bottle"))
        GetTransform().SetParent(nullptr, true);
}

} // namespace game
