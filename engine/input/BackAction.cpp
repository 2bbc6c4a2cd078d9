/*
 * Decides which action answers a Back press and runs it. RunBack filters the scene's actions
 * through IsEligible, keeps one winner, and lets Run click its button before raising the
 * listeners.
 */
#include "engine/input/BackAction.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/ui/ButtonReach.h"

namespace engine
{

bool BackAction::IsEligible(const Scene& scene) const
{
    if (!IsActiveAndEnabled() || IsDestroyPending())
        return false;
    // A button named in content but gone (its object destroyed) leaves nothing to press.
    if (button.GetHandle() != Handle{})
        return button && IsReachable(scene, *button.Get());
    return true;
}

void BackAction::Run()
{
    if (Button* b = button.Get())
        b->Click();
    onBack.Raise();
}

BackAction* BackAction::RunBack(Scene& scene)
{
    BackAction* chosen = nullptr;
    // Using >= lets a later equal replace an earlier one: priorities 1, 5, 5 choose the third.
    for (BackAction* a : scene.FindObjectsOfType<BackAction>())
        if (a->IsEligible(scene) && (!chosen || a->priority >= chosen->priority))
            chosen = a;
    if (!chosen)
    {
        Trace::Get().Event("back");
        return nullptr;
    }
    Trace::Get().Event("back", {{"path", chosen->GetSceneObject()->GetPath()}});
    // Traced before running, so whatever the click traces comes after it.
    chosen->Run();
    return chosen;
}

} // namespace engine
