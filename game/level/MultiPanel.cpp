#include "game/level/MultiPanel.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

namespace
{
void SetTimeScale(const engine::Scene& scene, float s)
{
    scene.GetClock().SetTimeScale(s);
}
} // namespace

void MultiPanel::OnStart()
{
    // The freeze must come after GameManager's own first-frame reset, which sets the time scale
    // to 1. OnStart runs in scene creation order, so the game scene places this object after
    // GameManager's; the content check "multi-ball panel" keeps it there.
    if (PlayerPrefManager::GetLevel() == kPanelLevel)
        MultiBallPanle();
}

void MultiPanel::MultiBallPanle()
{
    if (engine::SceneObject* panel = MultiBallPanel.Get())
        panel->SetActive(true);
    SetTimeScale(GetScene(), 0.0f);
}

void MultiPanel::DeActivateMultiPanle()
{
    if (engine::SceneObject* panel = MultiBallPanel.Get())
        panel->SetActive(false);
    SetTimeScale(GetScene(), 1.0f);
}

void MultiPanel::PauseGame()
{
    SetTimeScale(GetScene(), 0.0f);
}

void MultiPanel::ResumeGame()
{
    SetTimeScale(GetScene(), 1.0f);
}

} // namespace game
