/*
 * Runs the actions due when the app leaves the screen. RunAll first gathers those that pass
 * IsEligible, then calls Run on each, which clicks the button before raising the listeners.
 */
#include "engine/input/BackgroundAction.h"
#include "engine/core/Scene.h"
#include "engine/ui/ButtonReach.h"

namespace engine
{

bool BackgroundAction::IsEligible(const Scene& scene) const
{
    if (!IsActiveAndEnabled() || IsDestroyPending())
        return false;
    if (button.GetHandle() != Handle{})
        return button && IsReachable(scene, *button.Get());
    return true;
}

// Does not check eligibility itself; RunAll does that beforehand.
void BackgroundAction::Run()
{
    if (Button* b = button.Get())
        b->Click();
    onBackground.Raise();
}

int BackgroundAction::RunAll(Scene& scene)
{
    // Decided before any runs: one action's click may cover another's button.
    std::vector<BackgroundAction*> eligible;
    for (BackgroundAction* a : scene.FindObjectsOfType<BackgroundAction>())
        if (a->IsEligible(scene))
            eligible.push_back(a);
    // An action gathered above still runs when an earlier one has since covered its button.
    for (BackgroundAction* a : eligible)
        a->Run();
    return static_cast<int>(eligible.size());
}

} // namespace engine
