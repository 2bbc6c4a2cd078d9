#include "engine/content/ContentChecker.h"
#include "game/level/GameManager.h"
#include "game/level/LevelControlTypes.h"
#include "game/level/MultiPanel.h"

namespace game
{

namespace
{
/// MultiPanel's freeze on level 85 only holds if its OnStart runs after GameManager's, which sets
/// the time scale to 1; OnStart runs in the scene's creation order.
void CheckMultiPanelOrder(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    std::vector<engine::Component*> early; // panels met before any GameManager
    bool managerSeen = false;
    for (engine::Component* c : scene.CollectComponents())
    {
        if (dynamic_cast<GameManager*>(c))
            managerSeen = true;
        else if (dynamic_cast<MultiPanel*>(c) && !managerSeen)
            early.push_back(c);
    }
    if (!managerSeen)
        return;
    for (engine::Component* c : early)
        errors.push_back(
            "'" + c->GetSceneObject()->GetPath() +
            "' MultiPanel must come after GameManager in the scene (its level-85 freeze starts later)");
}
} // namespace

void AddLevelControlChecks()
{
    engine::AddContentCheck("multi-ball panel", CheckMultiPanelOrder);
}

} // namespace game
