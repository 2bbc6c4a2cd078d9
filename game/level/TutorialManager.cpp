#include "game/level/TutorialManager.h"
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
    touched = false;
    level = PlayerPrefManager::GetLevel();
    if (level == 0)
        Switch(hand, true);
    else
        StartRoutine(ShowHandUnlessTouched());
}

engine::Routine TutorialManager::ShowHandUnlessTouched()
{
    co_await engine::WaitSeconds{kWaitSeconds};
    if (!touched)
        Switch(hand, true);
}

void TutorialManager::Touched()
{
    touched = true;
    Switch(hand, false);
}

} // namespace game
