/*
 * Decides when the aiming hand appears. OnStart waits out a running LevelOverview look, then
 * StartHand shows the hand at once on level 0 or starts the timed wait on other levels. Touched
 * hides it and sets the flag the wait reads.
 */
#include "game/level/TutorialManager.h"
#include "game/level/LevelOverview.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

bool TutorialManager::touched = false;

namespace
{
void Switch(const engine::Ref<engine::SceneObject>& ref, bool on)
{
    if (engine::SceneObject* o = ref.Get())
        o->SetActive(on);
}
} // namespace

void TutorialManager::OnStart()
{
    // Static, so a touch from the previous level would otherwise still count here.
    touched = false;
    level = PlayerPrefManager::GetLevel();
    // The hand shows the pull at the sling: not while the view is away over the level.
    if (LevelOverview::IsLooking())
        StartRoutine(AfterTheLook());
    else
        StartHand();
}

engine::Routine TutorialManager::AfterTheLook()
{
    while (LevelOverview::IsLooking())
        co_await engine::NextFrame{};
    StartHand();
}

void TutorialManager::StartHand()
{
    if (level == 0)
        Switch(hand, true);
    else
        StartRoutine(ShowHandUnlessTouched());
}

engine::Routine TutorialManager::ShowHandUnlessTouched()
{
    co_await engine::WaitSeconds{kWaitSeconds};
    // Read after the wait, so a touch at any moment during it keeps the hand away.
    if (!touched)
        Switch(hand, true);
}

void TutorialManager::Touched()
{
    touched = true;
    Switch(hand, false);
}

} // namespace game
