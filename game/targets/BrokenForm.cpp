/*
 * Finds a breakable's first child, its broken form, and swaps it in for the obstacle.
 */
#include "game/targets/BrokenForm.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game
{

engine::SceneObject* BrokenFormOf(engine::SceneObject& object, const std::string& who)
{
    if (engine::Transform* child = object.transform.GetChild(0))
        return child->GetOwner();
    engine::Log::Line(who + ": '" + object.GetPath() + "' has no broken form (first child); skipped");
    return nullptr;
}

void BreakObstacle(engine::SceneObject& obstacle, const std::string& who)
{
    if (engine::SceneObject* form = BrokenFormOf(obstacle, who))
    {
        form->SetActive(true);
        form->transform.SetParent(nullptr, true);
    }
    // Comes last: a form still parented here would go inactive along with the obstacle.
    obstacle.SetActive(false);
}

} // namespace game
