#include "engine/content/ContentChecker.h"
#include "engine/input/BackAction.h"
#include "engine/input/BackgroundAction.h"
#include "engine/ui/PointerEvents.h"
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
bool IsWithin(const engine::SceneObject* o, const engine::SceneObject* root)
{
    for (const engine::Transform* t = o ? &o->transform : nullptr; t; t = t->GetParent())
        if (t->GetOwner() == root)
            return true;
    return false;
}

/// What a phone player's Back and the app leaving the screen need of the game scene: a way off
/// the win and game-over panels, the pause button pressed on leaving, and an aim the app
/// interrupts called off (no release ever comes for it).
void CheckBackKeys(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    std::vector<const engine::SceneObject*> backButtons;
    bool pausesOnLeaving = false;
    for (auto& o : scene.GetObjects())
    {
        if (auto* a = o->GetComponent<engine::BackAction>(); a && a->button)
            backButtons.push_back(a->button->GetSceneObject());
        if (auto* a = o->GetComponent<engine::BackgroundAction>(); a && a->button)
            pausesOnLeaving = true;
    }
    for (auto& o : scene.GetObjects())
    {
        auto* gm = o->GetComponent<GameManager>();
        if (!gm)
            continue;
        for (const GameManager::ObjectRef* panel : {&gm->gameWinPanel, &gm->gameOverPanel})
        {
            bool left = false;
            for (const engine::SceneObject* b : backButtons)
                left = left || IsWithin(b, panel->Get());
            if (panel->Get() && !left)
                errors.push_back("'" + panel->Get()->GetPath() +
                                 "' needs a BackAction pressing one of its buttons, so that Back leaves it");
        }
        if (!pausesOnLeaving)
            errors.push_back("the game scene needs a BackgroundAction pressing the pause button, so that a "
                             "level in play waits paused while the app is away");
        engine::SceneObject* touch = gm->touchButtton.Get();
        auto* area = touch ? touch->GetComponent<engine::PointerEvents>() : nullptr;
        bool cancels = false;
        for (const engine::Binding& b : area ? area->onPointerCancel : std::vector<engine::Binding>{})
            cancels = cancels || (b.component == "GameManager" && b.op == "CancelTouch");
        if (area && !cancels)
            errors.push_back("'" + touch->GetPath() +
                             "' PointerEvents needs onPointerCancel calling GameManager.CancelTouch, or an aim "
                             "interrupted by the app leaving stays held");
    }
}
} // namespace

void AddLevelControlChecks()
{
    engine::AddContentCheck("multi-ball panel", CheckMultiPanelOrder);
    engine::AddContentCheck("back key", CheckBackKeys);
    AddOverviewChecks();
}

} // namespace game
